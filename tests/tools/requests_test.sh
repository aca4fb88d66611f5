#!/usr/bin/env bash
# The check that screens send their requests as online actions (tools/requests.sh): each fault planted in a
# copy of the screens and of src/online, and built as the game's build builds it, is named, and the screens as
# they stand pass.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0
objects=CMakeFiles

# A fresh copy of what the check reads: the list, the sources of the screens and of src/online, and their
# objects as the build made them.
copy() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/tools" "$work/tree/src" "$work/tree/build"
  cp tools/requests.sh tools/awaiting_nothing.txt "$work/tree/tools/"
  cp -r src/app src/meta src/social src/online "$work/tree/src/"
  (cd build && find "$objects" \( -path '*/src/app/*' -o -path '*/src/meta/*' -o -path '*/src/social/*' -o -path '*/src/online/*' \) -name '*.o') |
    while read -r object; do
      mkdir -p "$work/tree/build/$(dirname "$object")"
      ln -s "$PWD/build/$object" "$work/tree/build/$object"
    done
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

# rebuilt FILE: the copy's object of FILE, built from the copy's FILE by the build's own command for it.
rebuilt() {
  local file=$1 command object
  command=$(awk -v file="\"file\": \"$PWD/$file\"" '
    /^ *"command": / { command = $0 }
    index($0, file) { sub(/^ *"command": "/, "", command); sub(/",?$/, "", command); gsub(/\\"/, "\"", command); print command; exit }
  ' build/compile_commands.json)
  object=$(sed -E 's/.* -o ([^ ]+) .*/\1/' <<<"$command")
  rm -f "$work/tree/build/$object"
  command=${command/" -o $object "/" -o $work/tree/build/$object "}
  command=${command/" -c $PWD/$file"/" -c $work/tree/$file"}
  (cd build && eval "$command")
}

# added FILE TEXT: TEXT added at the end of the copy's FILE, and FILE rebuilt if it is a source.
added() {
  printf '%b\n' "$2" >>"$work/tree/$1"
  if [[ $1 == src/* ]]; then rebuilt "$1"; fi
}

# plant NAME FILE TEXT WORDS: TEXT added at the end of FILE, a screen's source, is named by WORDS.
plant() {
  copy
  added "$2" "$3"
  expect "$1" 1 "$4"
}

copy
expect "the screens as they stand" 0 ""

gift=src/meta/rewards/popup_gift_code.cpp
lines=$(($(wc -l <"$gift") + 2))
uses='#include "online/protocol/match_messages.h"\nnamespace korvane {'
# name                                    file            planted text                                                  named as
plant "a request with an answer"          "$gift" "$uses void Plant() { CSGiftcode{.giftcode = \"LATE2030\"}.Send(); } }" "$gift:$lines: CSGiftcode"
plant "an acceptance where declines go"   "$gift" "$uses void Plant() { CSPvPConfirm{.confirm = CSPvPConfirm::ACCEPT}.Send(); } }" "$gift:$lines: CSPvPConfirm"
plant "a request made over lines"         "$gift" "$uses void Plant() {\n  CSMyShop{}\n      .Send();\n} }" "$gift:$((lines + 2)): CSMyShop"
plant "a request kept in a variable"      "$gift" "$uses void Plant(const CSMyShop& asked) { asked.Send(); } }" "$gift:$lines: CSMyShop"
plant "a request sent through a pointer"  "$gift" "$uses void Plant(const CSMyShop* ask) { ask->Send(); } }" "$gift:$lines: CSMyShop"
plant "a send whose argument is a variable" "$gift" "$uses void Plant(bool important) { CSMyShop{}.Send(important); } }" "$gift:$lines: CSMyShop"
plant "a send whose argument is commented" "$gift" "$uses void Plant() { CSMyShop{}.Send(/*isImportant=*/true); } }" "$gift:$lines: CSMyShop"
plant "a listed name no screen sends"     tools/awaiting_nothing.txt 'CSNoSuchRequest  a reason' "take them off"
plant "a listed name without a reason"    tools/awaiting_nothing.txt 'CSScore' "give no reason"

# A function of src/online that sends a request directly, called from a screen, sends it from there; one that
# sends through Online::Act, as the duel's invitation does, is an action.
pvp='#include "online/cache_pvp.h"\n#include "online/session/pvp_util.h"\nnamespace korvane {'
plant "a request sent by a function of src/online" "$gift" "$pvp void Plant() { CachePvp::SpinDaily(); } }" "$gift:$((lines + 1)): CachePvp::SpinDaily sends CSDailySpin"
copy
added "$gift" "$pvp void Plant() { PvpUtil::InviteToDuel(engine::kNoOwner, \"code\"); } }"
expect "an action sent by a function of src/online" 0 ""
copy
rank=src/online/pvp_rank.cpp
added "$rank" "$pvp void PlantedSpin() { CachePvp::SpinDaily(); } }"
added "$gift" "namespace korvane { void PlantedSpin(); void Plant() { PlantedSpin(); } }"
expect "a request sent by a function of src/online through another" 1 "$gift:$((lines - 1)): PlantedSpin sends CSDailySpin"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
