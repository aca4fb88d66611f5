#!/usr/bin/env bash
# What a failing step prints on the console: every failed unit test named with where it failed, a crashed one
# with where it began, and a play script's whole reason, or a failed case of the check's own tests with what it
# quotes, also past a short log's last lines.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

# expect_named NAME LOG WORDS...: what_failed LOG prints each of WORDS.
expect_named() {
  local name=$1 log=$2 shown missing=()
  shift 2
  shown=$(what_failed "$log")
  for words in "$@"; do grep -qF -- "$words" <<<"$shown" || missing+=("$words"); done
  if [ ${#missing[@]} -eq 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    report_failure "$name" "not shown: ${missing[*]}"
  fi
}

# A shard with seven failed tests among passing ones, each failure long, and one test that crashed.
{
  for test in $(seq 7); do
    echo "[ RUN      ] Suite.Passes$test"
    echo "[       OK ] Suite.Passes$test (0 ms)"
    echo "[ RUN      ] Suite.Fails$test"
    echo "tests/suite_test.cpp:$((test * 10)): Failure"
    for line in $(seq 30); do echo "  value $line of the seventh table"; done
    echo "[  FAILED  ] Suite.Fails$test (3 ms)"
  done
  echo "[ RUN      ] Suite.Crashes"
  for line in $(seq 30); do echo "loading $line"; done
} >"$work/shard.log"
{
  failed_tests_output "$work/shard.log"
  echo "(shard 0 of 1 exited with status 139; its whole output is in $work/shard.log)"
} >"$work/unit.log"
expected=()
for test in $(seq 7); do expected+=("[  FAILED  ] Suite.Fails$test" "tests/suite_test.cpp:$((test * 10)): Failure"); done
expect_named "seven failed unit tests and a crash" "$work/unit.log" "${expected[@]}" \
  "[ RUN      ] Suite.Crashes" "(it ended here)" "(shard 0 of 1 exited with status 139"

# A play script whose reason runs over several lines, between scripts that passed.
{
  for line in $(seq 80); do echo "a passing script's line $line"; done
  echo 'FAIL tests/play/online/join.drive: line 39: server restart / A program never said "listening on ". It said:'
  echo '  server: listen EADDRINUSE: address already in use 127.0.0.1:25502'
  for line in $(seq 80); do echo "a passing script's line $line"; done
  echo '652 passed, 1 failed'
} >"$work/play.log"
expect_named "a play script's reason of two lines" "$work/play.log" \
  'FAIL tests/play/online/join.drive: line 39' 'server: listen EADDRINUSE'

# One of the check's own tests, whose failed case quotes what a command printed.
{
  for line in $(seq 80); do echo "a passing case's line $line"; done
  report_failure "./play --fast" "ended 0, printed:" $'Building the game...\nThe local server did not start.'
  echo '11 passed, 1 failed'
} >"$work/tool.log"
expect_named "a test's failed case with what it quotes" "$work/tool.log" \
  'FAIL ./play --fast: ended 0, printed:' 'Building the game...' 'The local server did not start.'

# Server tests that failed by the hundred, far past what is printed of them: the first are named, and the check
# that prints them goes on to its next step.
{
  for test in $(seq 100); do
    echo "not ok $test - a case of a table, row $test"
    for line in $(seq 40); do echo "  line $line of what it compared, as long as a stack's line of a failed test"; done
    echo "  ..."
  done
  echo '# fail 100'
} >"$work/server.log"
expect_named "a hundred failed server tests" "$work/server.log" 'not ok 1 - a case of a table, row 1'
# The check prints them in its own shell, where a command that fails ends it: what it printed past the first
# lines had ended it, as though no step had failed.
went_on=$(bash -c 'set -euo pipefail; source tools/setup.sh; what_failed "$1" >/dev/null; echo "went on"' _ "$work/server.log" 2>&1 || true)
if [ "$went_on" = "went on" ]; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  report_failure "a hundred failed server tests, in the check's own shell" "it ended the shell"
fi

# A check whose own command fails after a step's report names that step among the failed.
ended=$(bash -c 'source tools/setup.sh; check_logs=$1; begin_check; step "A step that passes" -- true; false' _ "$work/logs" 2>&1 || true)
if grep -qF "A step that passes (the check itself ended there, with status 1)" <<<"$ended"; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  report_failure "a check ended by its own command" "printed:" "$ended"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
