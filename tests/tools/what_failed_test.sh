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

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
