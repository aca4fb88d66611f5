#include "online/clan_war/clan_war_fight.h"

#include "core/not_built.h"

namespace korvane {

void ClanWarFight::ReportPlayerDied() {
  NotBuilt("reporting a death to the clan war");
}

std::optional<int> ClanWarFight::RuneValue(std::string_view rune) {
  NotBuilt("clan-war runes");
  return {};
}

}  // namespace korvane
