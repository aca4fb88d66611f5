#include "online/clan_war/clan_war_fight.h"

#include "core/not_built.h"

namespace korvane {

void ClanWarFight::ReportPlayerDied() {
  NotBuilt("CSClanWarPlayerDiedWhenKillBoss, which needs the state of the clan war");
}

}  // namespace korvane
