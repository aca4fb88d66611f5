#!/usr/bin/env bash
# The terms check names each term that a source shows by name and no declaration names, at its file and line,
# and passes one declared, by a range or a choice of its pattern as well, and a part of a term that only the run
# composes.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh
fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
mkdir -p "$fixture/src/meta"
cat >"$fixture/src/meta/panel.cpp" <<'CPP'
USES_ASSETS("term", "title_shop", "msg_rule_{1..2}", "chat_{empty,closed}");

void Panel::Show(bool on) {
  lTitle->SetTerm("title_shop");
  lRule->SetText(Localize("msg_rule_2", {{"count", 2}}));
  lChat->SetTerm(on ? "chat_empty" : "chat_missing");
  lName->SetText(Localize("quest_" + name));
  // lOld->SetTerm("title_old");
  Toast("msg_sold_out",
        /*success=*/false, 2);
  lItem->SetText(Localize("label_item", {TermArgument::Noun("item", "medal_name")}));
}
CPP
expected="$fixture/src/meta/panel.cpp:6: chat_missing
$fixture/src/meta/panel.cpp:9: msg_sold_out
$fixture/src/meta/panel.cpp:11: label_item
$fixture/src/meta/panel.cpp:11: medal_name"
status=0
printed=$(tools/terms.py "$fixture/src" 2>/dev/null) && status=1
if [ "$printed" != "$expected" ]; then status=1; fi
if [ "$status" != 0 ]; then
  report_failure "the fixture's terms" "expected it to fail, naming:" "$expected"
  echo "  it printed:"
  sed 's/^/    /' <<<"$printed"
fi
if [ "$status" = 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; fi
exit "$status"
