#!/usr/bin/env bash
# The check that screens send their requests as online actions (tools/requests.sh): each fault planted in a
# copy of the screens is named, and the screens as they stand pass.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

# A fresh copy of what the check reads.
copy() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/tools" "$work/tree/src"
  cp tools/requests.sh tools/awaiting_nothing.txt "$work/tree/tools/"
  cp -r src/app src/meta src/social "$work/tree/src/"
}

# expect NAME STATUS WORDS: the check ends with STATUS and prints WORDS.
expect() {
  local name=$1 status=$2 words=$3 shown ended=0
  shown=$("$work/tree/tools/requests.sh" 2>&1) || ended=$?
  if [ "$ended" -eq "$status" ] && grep -qF -- "$words" <<<"$shown"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    report_failure "$name" "ended $ended, printed:" "$shown"
  fi
}

# plant NAME FILE TEXT WORDS: TEXT added at the end of FILE is named by WORDS.
plant() {
  copy
  printf '%b\n' "$3" >>"$work/tree/$2"
  expect "$1" 1 "$4"
}

copy
expect "the screens as they stand" 0 ""

gift=src/meta/rewards/popup_gift_code.cpp
lines=$(($(wc -l <"$gift") + 1))
# name                                    file            planted text                                              named as
plant "a request with an answer"          "$gift" 'void Plant() { CSGiftcode{.giftcode = "LATE2030"}.Send(); }' "$gift:$lines: CSGiftcode"
plant "an acceptance where declines go"   "$gift" 'void Plant() { CSPvPConfirm{.confirm = CSPvPConfirm::ACCEPT}.Send(); }' "$gift:$lines: CSPvPConfirm"
plant "a request made over lines"         "$gift" 'void Plant() {\n  CSMyShop{}\n      .Send();\n}' "$gift:$((lines + 2)): CSMyShop"
plant "a request kept in a variable"      "$gift" 'void Plant(const CSMyShop& asked) { asked.Send(); }' "$gift:$lines: ?"
plant "a listed name no screen sends"     tools/awaiting_nothing.txt 'CSNoSuchRequest  a reason' "take them off"
plant "a listed name without a reason"    tools/awaiting_nothing.txt 'CSScore' "give no reason"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
