// The clan war: a season of weeks in which three clans fight. Two days of collection levels earn runes, then
// three days of boss rounds whose hit points the server keeps for the whole clan: every hit is reported, and
// each answer says what the boss has left. The server holds all of it; the game keeps the last state that it
// was sent (Online().clanWar.clanwarInfo) and reacts to the answers.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/time/countdown.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/message.h"
#include "online/state/online_state.h"
#include "online/state/player.h"

namespace korvane {

// What is left of a clan-war boss, from the server's 64-bit numbers: its hit points are taken from nothing up
// and what is left from nothing to the hit points, so that no subtraction overflows and no bar runs below
// empty or past full.
struct BossHealth {
  int64_t hp = 0;
  int64_t left = 0;

  static BossHealth Of(int64_t hp, int64_t damage);
  static BossHealth WithLeft(int64_t hp, int64_t left);
  // Of the whole, 0 where there are no hit points.
  float Fill() const;
  // "left/hp", each grouped.
  std::string Text() const;
};

struct ClanWarRuneConfig {
  std::string name;
  int value = 0;
  static void Describe(Schema<ClanWarRuneConfig>& s);
};

struct RuneInfo {
  std::string name;
  int amount = 0;
  static void Describe(Schema<RuneInfo>& s);
};
using ClanWarRuneInfo = RuneInfo;

struct SeasonReward {
  int64_t seasonId = 0;
  int gold = 0;
  int gem = 0;
  int goldChest = 0;
  // Counts only where goldChest is 0.
  int diamondChest = 0;
  static void Describe(Schema<SeasonReward>& s);
};

struct WarDayReward {
  std::string levelCode;
  int gold = 0;
  int medal = 0;
  static void Describe(Schema<WarDayReward>& s);
};

struct CollectionDayReward {
  std::string level;
  int gold = 0;
  int medal = 0;
  std::string rune;
  int runeAmount = 0;
  static void Describe(Schema<CollectionDayReward>& s);
};

// One clan of the week's fight.
struct ClanWarTeamInfo {
  int64_t clanId = 0;
  std::string clanName;
  int64_t glory = 0;
  int type = 0;
  int requiredLevel = 0;
  int avatar = 0;
  // Of each round's boss, at index round - 1.
  std::vector<int64_t> bossDamages;
  std::vector<int> points;
  static void Describe(Schema<ClanWarTeamInfo>& s);
};

struct ClanWarHistoryMemberInfo {
  static constexpr int MEMBER = 0;
  static constexpr int VICE_MASTER = 1;
  static constexpr int MASTER = 2;
  std::string code;
  std::string name;
  std::string country;
  std::string language;
  std::string facebookId;
  std::string appCenterId;
  int clanMemberType = MEMBER;
  int vip = 0;
  // Of each war round; an empty text for none.
  std::vector<std::string> runeUsed;
  std::vector<int64_t> damages;
  static void Describe(Schema<ClanWarHistoryMemberInfo>& s);
};

struct ClanWarContributorMemberInfo {
  static constexpr int MEMBER = 0;
  static constexpr int VICE_MASTER = 1;
  static constexpr int MASTER = 2;
  std::string code;
  std::string name;
  std::string country;
  std::string language;
  std::string facebookId;
  std::string appCenterId;
  int clanMemberType = MEMBER;
  int vip = 0;
  std::optional<Pvp::PlayerLevel> level;
  std::vector<RuneInfo> runeInfos;
  static void Describe(Schema<ClanWarContributorMemberInfo>& s);
};

// A line of the live log.
struct ClanWarDayMemberLog {
  std::string code;
  std::string name;
  int64_t clanId = 0;
  std::string clanName;
  int64_t damage = 0;
  int64_t time = 0;
  std::string rune;
  bool operator==(const ClanWarDayMemberLog&) const = default;
  static void Describe(Schema<ClanWarDayMemberLog>& s);
};

// The own clan's war. Timers are whole seconds from the moment of the answer, and are never counted down
// here.
struct ClanWarInfo {
  std::string levelCode;
  std::string levelName;
  int trophy = 0;
  std::optional<SeasonReward> seasonReward;
  int64_t seasonId = 0;
  int64_t weekId = 0;
  int weekIndex = 0;
  // 1 collection, 2 war.
  int phase = 0;
  // Within the phase, from 1.
  int round = 0;
  int64_t weekFightId = 0;
  int64_t teamId = 0;
  // 0 or less while a war week runs.
  int64_t timeToNextWar = 0;
  int64_t timeToEndRound = 0;
  int64_t timeToEndSeason = 0;
  int64_t timeToEndWar = 0;
  bool teamJoined = false;
  bool memberJoined = false;
  int totalMember = 0;
  bool hasCurrentSeasonReward = false;
  std::vector<int> airCraftUsed;
  // The last is the latest.
  std::vector<int> levelCompleted;
  std::vector<CollectionDayReward> collectionDayRewards;
  // Of each round's boss, at index round - 1.
  std::vector<int64_t> listBossHps;
  std::vector<int64_t> listBossDamage;
  std::vector<ClanWarTeamInfo> clanWarTeamInfos;
  // In the order of the start popup's slots.
  std::vector<RuneInfo> runes;
  std::vector<int> bosses;
  std::vector<ClanWarRuneConfig> runeConfigs;
  // Filled here from runeConfigs and clanWarTeamInfos; a repeated key keeps the last.
  std::map<std::string, ClanWarRuneConfig, std::less<>> dictionaryClanWarRuneConfig;
  // The index in clanWarTeamInfos.
  std::map<int64_t, std::size_t> dictionaryClanWarTeamInfos;

  // Started at zero as the state comes, so that a screen that shows the state later counts its times on.
  engine::Countdown sinceCame;

  // From the server's phase and round, which may be any numbers.
  int Day() const;
  // One of the state's times, in the seconds that are left of it now: a screen may show the state long after
  // it came, offline, or while a new one is awaited.
  int64_t SecondsLeft(int64_t whenCame) const {
    return engine::SaturatingSum(whenCame, sinceCame.SecondsLeft());
  }
  // A round's entry of a list, or 0 where the state has none.
  int64_t RoundEntry(const std::vector<int64_t>& list, int64_t of) const;
  // The running round's boss.
  BossHealth RoundHealth() const;
  // A round's boss of this week.
  BossHealth HealthOf(int64_t named) const;
  // The boss id of the running round, or 0.
  int CurrentBoss() const;
  // The boss of a round of this week, or 0.
  int BossOf(int64_t named) const;
  // Whether an answer that names a season and a week is of another week than this state's (IsOfAnother).
  bool IsOfAnotherWeek(int64_t namedSeason, int64_t namedWeek) const;
  // The clan of the week's fight, or null.
  ClanWarTeamInfo* Team(int64_t clanId);
  // The value that the server gives a rune, or nothing.
  std::optional<int> RuneValue(std::string_view rune) const;
  void BuildDictionaries();
  static void Describe(Schema<ClanWarInfo>& s);
};

// The cached state, or null before the first one.
ClanWarInfo* CachedClanWarInfo();

// ---- The state, joining and the rewards.

struct SCClanWarInfo : SCMessage {
  std::optional<ClanWarInfo> info;
  RESPONSE(SCClanWarInfo);
};

struct SCClanWarJoin;
struct CSClanWarJoin {
  using Answer = SCClanWarJoin;
  REQUEST(CSClanWarJoin);
};
struct SCClanWarJoin : SCMessage {
  static constexpr int ERROR_NOT_PERMISION = 2;
  static constexpr int ERROR_NOT_ENOUGH_MEMBER = 3;
  static constexpr int SEASON_NOT_GOING_ON = 4;
  static constexpr int WEEK_IS_GOING_ON = 5;
  RESPONSE(SCClanWarJoin);
};

struct SCClanWarClaimSeasonReward;
struct CSClanWarClaimSeasonReward {
  using Answer = SCClanWarClaimSeasonReward;
  std::string purchaseId;
  REQUEST(CSClanWarClaimSeasonReward);
};
// A granted claim pays what it names, whatever screen is shown (social/clan_war/claims.cpp).
struct SCClanWarClaimSeasonReward : SCMessage {
  std::optional<SeasonReward> seasonReward;
  RESPONSE(SCClanWarClaimSeasonReward);
};

struct SCClanWarClaimWeekReward;
struct CSClanWarClaimWeekReward {
  using Answer = SCClanWarClaimWeekReward;
  std::string purchaseId;
  REQUEST(CSClanWarClaimWeekReward);
};
struct SCClanWarClaimWeekReward : SCMessage {
  std::optional<RankBattleReward> rankBattleReward;
  std::optional<ContributionReward> contributionReward;
  // The week's, as ClanWarHistoryInfo's: a claim of another week marks nothing of the result shown; 0 from
  // an older server.
  int64_t teamId = 0;
  RESPONSE(SCClanWarClaimWeekReward);
};

// ---- The armory, the logs, the history and the rankings.

struct SCClanWarGetContributor;
struct CSClanWarGetContributor {
  using Answer = SCClanWarGetContributor;
  int64_t seasonId = 0;
  int64_t weekId = 0;
  int weekIndex = 0;
  REQUEST(CSClanWarGetContributor);
  static CSClanWarGetContributor OfThisWeek();
};
struct SCClanWarGetContributor : SCMessage {
  std::vector<ClanWarContributorMemberInfo> members;
  RESPONSE(SCClanWarGetContributor);
};

struct SCClanWarGetRunes;
struct CSClanWarGetRunes {
  using Answer = SCClanWarGetRunes;
  int64_t seasonId = 0;
  int64_t weekId = 0;
  int weekIndex = 0;
  REQUEST(CSClanWarGetRunes);
  static CSClanWarGetRunes OfThisWeek();
};
struct SCClanWarGetRunes : SCMessage {
  std::vector<ClanWarRuneInfo> runes;
  RESPONSE(SCClanWarGetRunes);
};

struct SCClanWarGetLiveInfo;
struct CSClanWarGetLiveInfo {
  using Answer = SCClanWarGetLiveInfo;
  static constexpr int SHORT_LOG = 0;
  static constexpr int FULL_LOG = 1;
  int type = SHORT_LOG;
  int64_t seasonId = 0;
  int64_t weekId = 0;
  int weekIndex = 0;
  int phase = 0;
  int round = 0;
  REQUEST(CSClanWarGetLiveInfo);
  static CSClanWarGetLiveInfo Of(int type);
};
struct SCClanWarGetLiveInfo : SCMessage {
  // The week and round that it is of; 0 from an older server.
  int64_t seasonId = 0;
  int64_t weekId = 0;
  int round = 0;
  int64_t totalBossHp = 0;
  int64_t totalBossDamage = 0;
  std::vector<ClanWarTeamInfo> clanWarTeamInfos;
  std::optional<std::vector<ClanWarDayMemberLog>> logs;
  RESPONSE(SCClanWarGetLiveInfo);
  // Whether its boss and log are of the state's round, which a view shows them as (IsOfAnother).
  bool IsOfRound(const ClanWarInfo& state) const {
    return !state.IsOfAnotherWeek(seasonId, weekId) && !IsOfAnother(round, state.round);
  }
};

struct SCClanWarHistory;
struct CSClanWarHistory {
  using Answer = SCClanWarHistory;
  REQUEST(CSClanWarHistory);
};
struct SCClanWarHistory : SCMessage {
  std::vector<ClanWarHistoryInfo> history;
  RESPONSE(SCClanWarHistory);
};

struct SCClanWarHistoryDetail;
struct CSClanWarHistoryDetail {
  using Answer = SCClanWarHistoryDetail;
  int64_t clanId = 0;
  int64_t seasonId = 0;
  int64_t weekId = 0;
  int weekIndex = 0;
  int64_t weekFightId = 0;
  int64_t teamId = 0;
  REQUEST(CSClanWarHistoryDetail);
};
struct SCClanWarHistoryDetail : SCMessage {
  int64_t clanId = 0;
  std::string clanName;
  int64_t glory = 0;
  int type = 0;
  int requiredLevel = 0;
  int avatar = 0;
  int totalMember = 0;
  std::optional<std::vector<ClanWarHistoryMemberInfo>> members;
  // The screen whose action asked shows it; the state keeps nothing of it.
  IGNORED_RESPONSE(SCClanWarHistoryDetail);
};

struct SCClanWarRanking;
struct CSClanWarRanking {
  using Answer = SCClanWarRanking;
  static constexpr int WORLD = 0;
  static constexpr int LOCAL = 1;
  int type = WORLD;
  REQUEST(CSClanWarRanking);
};
struct SCClanWarRanking : SCMessage {
  int type = 0;
  std::vector<ClanInfo> clans;
  RESPONSE(SCClanWarRanking);
};

// ---- The runs.

struct SCClanWarStartCollectionLevel;
struct CSClanWarStartCollectionLevel {
  using Answer = SCClanWarStartCollectionLevel;
  int level = 0;
  int airCraft = 0;
  REQUEST(CSClanWarStartCollectionLevel);
};
struct SCClanWarStartCollectionLevel : SCMessage {
  static constexpr int SEASON_NOT_GOING_ON = 2;
  static constexpr int CLAN_NOT_JOINED = 3;
  static constexpr int WEEK_NOT_GOING_ON = 4;
  static constexpr int PHASE_END = 5;
  static constexpr int MEMBER_NOT_JOINED = 6;
  static constexpr int MEMBER_LEAVE_OR_KICK_BY_MASTER = 7;
  static constexpr int LEVEL_COMPLETE = 8;
  static constexpr int AIRCRAFT_USED = 9;
  int64_t seasonId = 0;
  int64_t weekId = 0;
  int weekIndex = 0;
  int round = 0;
  RESPONSE(SCClanWarStartCollectionLevel);
};

struct SCClanWarStartKillBoss;
struct CSClanWarStartKillBoss {
  using Answer = SCClanWarStartKillBoss;
  std::string rune;
  int airCraft = 0;
  std::string purchaseId;
  REQUEST(CSClanWarStartKillBoss);
  // Flies Online::Picks().airCraftChoose.
  static CSClanWarStartKillBoss With(std::string_view rune);
};
struct SCClanWarStartKillBoss : SCMessage {
  static constexpr int SEASON_NOT_GOING_ON = 2;
  static constexpr int CLAN_NOT_JOINED = 3;
  static constexpr int WEEK_NOT_GOING_ON = 4;
  static constexpr int PHASE_NOT_GOING_ON = 5;
  static constexpr int MEMBER_NOT_JOINED = 6;
  static constexpr int MEMBER_LEAVE_OR_KICK_BY_MASTER = 7;
  static constexpr int WAIT_FOR_NEXT_ROUND = 8;
  static constexpr int BOSS_DIED = 9;
  static constexpr int NOT_ENOUGH_RUNE = 10;
  int64_t seasonId = 0;
  int64_t weekId = 0;
  int phase = 0;
  int round = 0;
  std::optional<WarDayReward> reward;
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

// A won collection level.
struct SCClanWarLevelComplete;
struct CSClanWarLevelComplete {
  using Answer = SCClanWarLevelComplete;
  int64_t seasonId = 0;
  int64_t weekId = 0;
  int weekIndex = 0;
  int level = 0;
  int airCraft = 0;
  // The report grants the level's reward.
  std::string purchaseId;
  REQUEST(CSClanWarLevelComplete);
  // Of the cached state and the level and ship chosen.
  static CSClanWarLevelComplete OfThisRun();
};
struct SCClanWarLevelComplete : SCMessage {
  static constexpr int SEASON_ENDED = 2;
  static constexpr int CLAN_NOT_JOINED_WEEK = 3;
  static constexpr int WEEK_NOT_GOING_ON = 4;
  static constexpr int PHASE_ENDED = 5;
  static constexpr int MEMBER_NOT_JOINED_OR_KICKED = 6;
  int gold = 0;
  int medal = 0;
  std::string rune;
  // What the report named, which the state and the picks may have moved on from; 0 from an older server.
  int64_t seasonId = 0;
  int64_t weekId = 0;
  int level = 0;
  int airCraft = 0;
  RESPONSE(SCClanWarLevelComplete);
};

}  // namespace korvane
