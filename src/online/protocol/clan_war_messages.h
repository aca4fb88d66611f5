// The clan war's state and its boss round. The server keeps the round boss's hit points for the whole clan:
// every hit is reported, and each answer says what the boss has left.
#pragma once

#include <map>
#include <vector>

#include "online/protocol/message.h"

namespace korvane {

struct ClanWarRuneConfig {
  std::string name;
  int value = 0;
  static void Describe(Schema<ClanWarRuneConfig>& s);
};

struct ClanWarInfo {
  int64_t seasonId = 0;
  int64_t weekId = 0;
  int weekIndex = 0;
  int phase = 0;
  // The boss round, from 1.
  int round = 0;
  // Of each round's boss, at index round - 1.
  std::vector<int64_t> listBossHps;
  std::vector<int64_t> listBossDamage;
  std::vector<ClanWarRuneConfig> runeConfigs;
  // Filled here from runeConfigs, by name.
  std::map<std::string, ClanWarRuneConfig, std::less<>> dictionaryClanWarRuneConfig;

  // The round's entry of a list, or 0 where the state has none.
  int64_t RoundEntry(const std::vector<int64_t>& list) const;
  static void Describe(Schema<ClanWarInfo>& s);
};

struct SCClanWarInfo : SCMessage {
  ClanWarInfo info;
  RESPONSE(SCClanWarInfo);
};

struct SCClanWarStartKillBoss : SCMessage {
  int64_t seasonId = 0;
  int64_t weekId = 0;
  int phase = 0;
  int round = 0;
  // Names the fight in every report.
  int64_t startTime = 0;
  RESPONSE(SCClanWarStartKillBoss);
};

// One hit on the round's boss.
struct CSClanWarTakeDamage {
  int64_t seasonId = 0;
  int64_t weekId = 0;
  int phase = 0;
  int round = 0;
  int damageAmount = 0;
  int64_t startTime = 0;
  REQUEST(CSClanWarTakeDamage);

  // Filled from the cached state; the fight's start answer gives startTime.
  static CSClanWarTakeDamage ForHit(int damage);
};

// The player died in the fight, or left it.
struct CSClanWarPlayerDiedWhenKillBoss {
  int64_t seasonId = 0;
  int64_t weekId = 0;
  int phase = 0;
  int round = 0;
  int64_t startTime = 0;
  REQUEST(CSClanWarPlayerDiedWhenKillBoss);
};

struct SCClanWarTakeDamage : SCMessage {
  static constexpr int SEASON_ENDED = 2;
  static constexpr int ERROR_CLAN_NOT_JOINED = 3;
  static constexpr int WEEK_NOT_GOING_ON = 4;
  static constexpr int PHASE_END = 5;
  static constexpr int ERROR_MEMBER_NOT_JOINED = 6;
  static constexpr int ERROR_MEMBER_LEAVE_OR_KICK_BY_MASTER = 7;
  static constexpr int BOSS_DIED = 8;
  static constexpr int ERROR_SEASON_NOT_GOING_ON = 9;
  static constexpr int TIMEOUT = 10;

  int64_t damageRemain = 0;
  int gold = 0;
  int medal = 0;
  int damageAmount = 0;
  RESPONSE(SCClanWarTakeDamage);
};

}  // namespace korvane
