#include "online/protocol/clan_war_messages.h"

#include "core/event_name.h"
#include "engine/scene/messages.h"
#include "online/cache_pvp.h"
#include "online/protocol/define_message.h"

namespace korvane {

void ClanWarRuneConfig::Describe(Schema<ClanWarRuneConfig>& s) {
  s.Fields(FIELD(name), FIELD(value));
}

void ClanWarInfo::Describe(Schema<ClanWarInfo>& s) {
  s.Fields(FIELD(seasonId), FIELD(weekId), FIELD(weekIndex), FIELD(phase), FIELD(round), FIELD(listBossHps),
           FIELD(listBossDamage), FIELD(runeConfigs));
}

int64_t ClanWarInfo::RoundEntry(const std::vector<int64_t>& list) const {
  return round >= 1 && round <= std::ssize(list) ? list[round - 1] : 0;
}

DEFINE_RESPONSE(SCClanWarInfo, CLAN_WAR_INFO, FIELD(info));
DEFINE_RESPONSE(SCClanWarStartKillBoss, CLAN_WAR_START_KILL_BOSS, FIELD(seasonId), FIELD(weekId),
                FIELD(phase), FIELD(round), FIELD(startTime));
DEFINE_REQUEST(CSClanWarTakeDamage, CLAN_WAR_TAKE_DAMAGE, FIELD(seasonId), FIELD(weekId), FIELD(phase),
               FIELD(round), FIELD(damageAmount), FIELD(startTime));
DEFINE_REQUEST(CSClanWarPlayerDiedWhenKillBoss, CLAN_WAR_PLAYER_DIED_WHEN_KILL_BOSS, FIELD(seasonId),
               FIELD(weekId), FIELD(phase), FIELD(round), FIELD(startTime));
DEFINE_RESPONSE(SCClanWarTakeDamage, CLAN_WAR_TAKE_DAMAGE, FIELD(damageRemain), FIELD(gold), FIELD(medal),
                FIELD(damageAmount));

void SCClanWarInfo::OnData() {
  if (status != SUCCESS) return;
  info.dictionaryClanWarRuneConfig.clear();
  for (const ClanWarRuneConfig& config : info.runeConfigs)
    info.dictionaryClanWarRuneConfig[config.name] = config;
  CachePvp::clanwarInfo = Shared(this);
  Messages::Send(EventName::ClanWar::ClanWarGetInfo);
}

void SCClanWarStartKillBoss::OnData() {
  CachePvp::damageAmount = 0;
  CachePvp::clanWarStartKillBoss = Shared(this);
}

CSClanWarTakeDamage CSClanWarTakeDamage::ForHit(int damage) {
  CSClanWarTakeDamage report{.damageAmount = damage};
  if (const auto& state = CachePvp::clanwarInfo) {
    report.seasonId = state->info.seasonId;
    report.weekId = state->info.weekId;
    report.phase = state->info.phase;
    report.round = state->info.round;
  }
  if (const auto& start = CachePvp::clanWarStartKillBoss) report.startTime = start->startTime;
  return report;
}

void SCClanWarTakeDamage::OnData() {
  const std::shared_ptr<SCClanWarTakeDamage> answer = Shared(this);
  Messages::Send(EventName::ClanWar::ClanWarTakeDamage, answer);
}

}  // namespace korvane
