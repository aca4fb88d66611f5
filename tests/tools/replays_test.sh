#!/usr/bin/env bash
# The replays' step names each script whose second run differs from its first, with the lines that differ, on
# the console, and passes the scripts that play the same twice. A stand-in for the game plays them.
set -euo pipefail
cd "$(dirname "$0")/../.."

# A copy of the scripts, with two replays: one that plays the same each time, and one whose digest moves.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tools" "$work/tests/replay" "$work/build" "$work/bin"
cp tools/setup.sh "$work/tools/"
touch "$work/tests/replay/steady.drive" "$work/tests/replay/wandering.drive"
cat >"$work/bin/drive" <<'TEXT'
#!/bin/bash
# run SCRIPT: the wandering script's digest counts its runs.
runs=$(dirname "$0")/runs
case $2 in
  *wandering*) echo "$(($(cat "$runs" 2>/dev/null || echo 0) + 1))" >"$runs" && echo "digest wandering $(cat "$runs")" ;;
  *) echo "digest steady" ;;
esac
TEXT
chmod +x "$work/bin/drive"
cd "$work"
source tools/setup.sh
passed=0 failed=0

ended=0
replays bin/drive >build/replays.log 2>&1 || ended=$?
shown=$(what_failed build/replays.log)
missing=()
for words in "FAIL tests/replay/wandering.drive: its second run differs" "digest wandering 1" "digest wandering 2"; do
  grep -qF -- "$words" <<<"$shown" || missing+=("$words")
done
if [ "$ended" -ne 0 ] && [ ${#missing[@]} -eq 0 ] && ! grep -q steady <<<"$shown"; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  report_failure "a replay whose second run differs" "ended $ended, not shown: ${missing[*]}; the console showed:" "$shown"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
