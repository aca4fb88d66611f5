#include "online/clan_war/clan_war_fight.h"

#include "core/not_built.h"

namespace korvane {

void ClanWarFight::ReportPlayerDied() {
  NotBuilt("CSClanWarPlayerDiedWhenKillBoss, which needs the state of the clan war");
}

std::optional<int> ClanWarFight::RuneValue(std::string_view rune) {
  NotBuilt("dictionaryClanWarRuneConfig, which needs the state of the clan war");
  return {};
}

}  // namespace korvane
