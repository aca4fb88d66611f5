/*
 * Builds the report of the player's death from the fight's identifying fields, and reads a rune's
 * strength from the cached clan-war info.
 */
#include "online/clan_war/clan_war_fight.h"

#include "online/cache_pvp.h"
#include "online/protocol/clan_war_messages.h"

namespace korvane {

void ClanWarFight::ReportPlayerDied() {
  const CSClanWarTakeDamage fight = CSClanWarTakeDamage::ForHit(0);
  CSClanWarPlayerDiedWhenKillBoss{.seasonId = fight.seasonId,
                                  .weekId = fight.weekId,
                                  .phase = fight.phase,
                                  .round = fight.round,
                                  .startTime = fight.startTime}
      .Send();
}

std::optional<int> ClanWarFight::RuneValue(std::string_view rune) {
  // No cached info gives the same empty result as an unknown rune, so a caller cannot tell them
  // apart.
  const ClanWarInfo* state = CachedClanWarInfo();
  return state ? state->RuneValue(rune) : std::nullopt;
}

}  // namespace korvane
