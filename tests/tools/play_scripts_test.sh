#!/usr/bin/env bash
# The play scripts' step (play_scripts) when drive itself crashes: the scripts that had not ended are named and
# played again past those that had, the crash fails the step and is counted, and those that no run could play are
# named as never run. The game's drive plays the scripts, behind a stand-in that crashes it.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0
drive=$PWD/build/bin/drive
[ -x "$drive" ] || { echo "No $drive: build the game first." && exit 1; }

mkdir -p "$work/scripts" "$work/bin"
printf 'case {1..3}\n# plays nothing\n' >"$work/scripts/a.drive"
printf 'case {1..3}\n# plays nothing\n' >"$work/scripts/b.drive"
printf 'no such command\n' >"$work/scripts/c.drive"
# drive run SCRIPTS [OPTION...]: the first run plays a.drive alone and crashes, printing no count, as a drive that
# crashed after it would; with the file `always` beside, every later run crashes before it plays any.
cat >"$work/bin/drive" <<'TEXT'
#!/bin/bash
here=${0%/bin/drive}
if [[ " $* " != *" --list "* ]] && [ ! -e "$here/crashed" ]; then
  touch "$here/crashed"
  "$DRIVE" run "$here/scripts/a.drive" "${@:3}" | grep -vE '^[0-9]+ passed, [0-9]+ failed$'
  kill -SEGV $$
fi
[[ " $* " == *" --list "* ]] || [ ! -e "$here/always" ] || kill -SEGV $$
exec "$DRIVE" "$@"
TEXT
chmod +x "$work/bin/drive"
export DRIVE=$drive

# expect NAME COUNTS WORDS...: the step fails, its counts are COUNTS ("passed failed"), and what a failed step
# prints holds each of WORDS.
expect() {
  local name=$1 counts=$2 status=0 shown missing=()
  shift 2
  rm -f "$work/crashed"
  play_scripts "$work/bin/drive" run "$work/scripts" >"$work/step.log" 2>&1 || status=$?
  shown=$(what_failed "$work/step.log")
  for words in "$@"; do grep -qF -- "$words" <<<"$shown" || missing+=("$words"); done
  [ "$(step_counts "$work/step.log")" = "$counts" ] || missing+=("counts $counts, not $(step_counts "$work/step.log")")
  if [ "$status" -ne 0 ] && [ ${#missing[@]} -eq 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    report_failure "$name" "ended $status; not shown: ${missing[*]}" "$(cat "$work/step.log")"
  fi
}

unrun="$work/scripts/b.drive [1] $work/scripts/b.drive [2] $work/scripts/b.drive [3] $work/scripts/c.drive"
expect "a crash after the first script" "6 2" \
  "FAIL drive: exited with status 139 before 4 of its scripts had ended" \
  "(drive: 4 of its scripts had not ended, and play again: $unrun )" \
  "FAIL $work/scripts/c.drive: line:1: no such command"
touch "$work/always"
expect "a crash at every run" "3 6" \
  "(drive: 4 of its scripts had not ended, and play again: $unrun )" \
  "(drive: 4 of its scripts never ran: $unrun )"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
