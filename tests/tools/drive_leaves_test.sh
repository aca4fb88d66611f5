#!/usr/bin/env bash
# drive leaves nothing in the temporary folder once it ends: a script that shares a picture keeps it in a
# pictures folder of the run's own, which goes with the run.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh

passed=0 failed=0
drive=$PWD/build/bin/drive
[ -x "$drive" ] || { echo "No $drive: build the game first." && exit 1; }

# A folder of the run's own, outside the checkout.
work=/tmp/korvane-drive-test-$$
rm -rf "$work"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tmp"
ended=0
TMPDIR=$work/tmp "$drive" run tests/play/social/share_picture.drive >"$work/drive.log" 2>&1 || ended=$?
left=$(ls -A "$work/tmp")
if [ "$ended" -eq 0 ] && [ -z "$left" ]; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  report_failure "a run that shares a picture" "ended $ended, left in the temporary folder: ${left:-nothing}; drive printed:" "$(cat "$work/drive.log")"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
