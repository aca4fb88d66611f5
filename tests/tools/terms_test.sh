#!/usr/bin/env bash
# The terms check names each term that a source shows by name and no declaration names, at its file and line,
# and passes one declared, by a range or a choice of its pattern as well. It reads the terms of a name given just
# before the call and of a table of refusals, and a term that the run composes passes only where a declaration
# names one of its family.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh
fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
mkdir -p "$fixture/src/meta"
cat >"$fixture/src/meta/panel.cpp" <<'CPP'
USES_ASSETS("term", "title_shop", "msg_rule_{1..2}", "chat_{empty,closed}");
USES_ASSETS("term", "quest_" "{daily,weekly}");
constexpr RefusalText kRefusals[] = {{1, "title_shop"},
                                     {2, "msg_refused"}};

void Panel::Show(bool on) {
  lTitle->SetTerm("title_shop");
  lRule->SetText(Localize("msg_rule_2", {{"count", 2}}));
  lChat->SetTerm(on ? "chat_empty" : "chat_missing");
  lName->SetText(Localize("quest_" + name));
  // lOld->SetTerm("title_old");
  Toast("msg_sold_out",
        /*success=*/false, 2);
  lItem->SetText(Localize("label_item", {TermArgument::Noun("item", "medal_name")}));
  const char* title = on ? "title_shop" : "title_lost";
  lTitle->SetTerm(title);
  lWorld->SetTerm(fmt::format("map_world_{}", world));
  lRule->SetTerm(fmt::format("msg_rule_{}", rule));
  Toast(Localize("msg_rule_1", {{"count", 2}}));
}
CPP
expected="$fixture/src/meta/panel.cpp:4: msg_refused
$fixture/src/meta/panel.cpp:9: chat_missing
$fixture/src/meta/panel.cpp:12: msg_sold_out
$fixture/src/meta/panel.cpp:14: label_item
$fixture/src/meta/panel.cpp:14: medal_name
$fixture/src/meta/panel.cpp:15: title_lost
$fixture/src/meta/panel.cpp:17: map_world_*"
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
