#!/usr/bin/env bash
# drive leaves nothing in the temporary folder once it ends: a script that shares a picture keeps it in a
# pictures folder of the run's own, which goes with the run, and one that takes a picture keeps it in the build's
# pictures folder. A picture named outside that folder fails its script at once, wherever the line came from.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh

passed=0 failed=0
drive=$PWD/build/bin/drive
[ -x "$drive" ] || { echo "No $drive: build the game first." && exit 1; }
pictures=$(realpath build)/pictures
picture=drive-leaves-test-$$.png

# A folder of the run's own, outside the checkout. drive works in a folder of it, so that a picture named
# relatively lands in it too.
work=/tmp/korvane-drive-test-$$
rm -rf "$work"
trap 'rm -rf "$work" "$pictures/$picture" "$pictures/es/$picture"' EXIT

# play SCRIPT: plays SCRIPT (a file, or - for the standard input) with an empty temporary folder of its own, its
# status in `ended`, what it printed in `printed` and what it left in the temporary folder in `left`.
play() {
  rm -rf "$work"
  mkdir -p "$work/tmp" "$work/in"
  ended=0
  (cd "$work/in" && TMPDIR=$work/tmp "$drive" run "$1") >"$work/drive.log" 2>&1 || ended=$?
  printed=$(cat "$work/drive.log")
  left=$(ls -A "$work/tmp")
}

play "$PWD/tests/play/social/share_picture.drive"
if [ "$ended" -eq 0 ] && [ -z "$left" ]; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  report_failure "a run that shares a picture" "ended $ended, left in the temporary folder: ${left:-nothing}; drive printed:" "$printed"
fi

# WHAT | THE SCRIPT'S LINES, each ending in ; | A LINE THAT DRIVE PRINTS | THE PICTURE SAVED: none where the
# script must fail.
refused="is outside the pictures folder"
cases=(
  "a picture by its name|picture $picture|saved $pictures/$picture|$pictures/$picture"
  "a picture in Spanish, beside the English one|language Spanish;picture $picture|saved $pictures/es/$picture|$pictures/es/$picture"
  "a picture in the temporary folder|picture $work/tmp/x.png|picture \"$work/tmp/x.png\" $refused|"
  "a picture above the pictures folder|picture ../x.png|picture \"../x.png\" $refused|"
  "a picture that climbs out on its way|picture shots/../../x.png|picture \"shots/../../x.png\" $refused|"
)
for case in "${cases[@]}"; do
  IFS='|' read -r what line expected saved <<<"$case"
  play - <<<"start Range
wait 0.1
${line//;/$'\n'}"
  if [ -n "$saved" ]; then counts="1 passed, 0 failed" wanted=0; else counts="0 passed, 1 failed" wanted=1; fi
  if [ "$ended" -eq "$wanted" ] && [ -z "$left" ] && grep -qxF "$counts" <<<"$printed" &&
    grep -qF "$expected" <<<"$printed" && { [ -z "$saved" ] || [ -f "$saved" ]; }; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    report_failure "$what" "expected \"$expected\"${saved:+ and $saved}; ended $ended, left in the temporary folder: ${left:-nothing}; drive printed:" "$printed"
  fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
