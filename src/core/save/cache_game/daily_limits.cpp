/*
 * Begins a new day for the daily limits once the server's date has moved on. ResetIfNewDay asks
 * IsNewDay, runs the four groups of resets and then stores the day reached, which is what stops a
 * second reset on the same date. The groups also write to the sister stores, so one call renews
 * them together.
 */
#include "core/save/cache_game/daily_limits.h"

#include "core/save/hask_cache_game.h"
#include "core/save/server_clock.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/vell_cache_game.h"
#include "engine/base/random.h"
#include "engine/time/calendar.h"

namespace korvane::save {
namespace {

constexpr int kEndGameVideoOffers = 5;

// The pack's videos are counted as views left, so they go back to 5, while the counts of offers
// shown or used go to 0.
void ResetOffers() {
  DailyLimits::SetTotalShowX4CoinWin(0);
  DailyLimits::SetTotalShowX4CoinLose(0);
  DailyLimits::SetNumShowStarterPackInLose(0);
  DailyLimits::SetRemainWatchAdsToGetPackToday(DailyLimits::kPackVideosPerDay);
  DailyLimits::SetNumUseVideoEndGameOneDay(0);
  DailyLimits::SetIndexRandomVideoEndGameFirst(engine::Random::Range(1, kEndGameVideoOffers + 1));
}

void ResetDrops() {
  DailyLimits::SetNumGemGetToday(0);
  DailyLimits::SetNumCardGetToday(0);
  DailyLimits::SetNumItemEvent(0);
  DailyLimits::SetNumEngineToDay(0);
}

void ResetTimedRewards() {
  DailyLimits::SetNumUseHourlyRewardOneDay(0);
  DailyLimits::SetNumUseHourlyGoldRewardOneDay(0);
  DailyLimits::SetNumUseHourlyGemRewardOneDay(0);
  DailyLimits::SetNumUseHourlyCardRewardOneDay(0);
  DailyLimits::SetNumUseHourlyEnergyRewardOneDay(0);
  // Read once, so that the five timers get the same instant. It comes from Calendar, whereas the
  // day itself is judged by ServerClock.
  const engine::DateTime now = engine::Calendar::Now();
  SornCacheGame::SetNextTimeReward(now);
  SornCacheGame::SetNextTimeRewardGold(now);
  SornCacheGame::SetNextTimeRewardGem(now);
  SornCacheGame::SetNextTimeRewardCard(now);
  SornCacheGame::SetNextTimeRewardEnergy(now);
}

void ResetModes() {
  HaskCacheGame::ClearDataBossAssault();
  VellCacheGame::ClearDataModeExtra();
  // Runs left, not runs played: a new day sets 10, not 0.
  DailyLimits::SetTotalPlayEndless(DailyLimits::kEndlessRunsPerDay);
  HaskCacheGame::ClearAllTimePlayLevel();
  for (const AircraftTypeEnum type : engine::EnumValues<AircraftTypeEnum>()) {
    if (IsFlyable(type)) SornCacheGame::SetAircraftUsedTimePerDay(type, 0);
  }
  // Missions count from 1, so the last number is included.
  for (int mission = 1; mission <= SornCacheGame::kEventMissions; ++mission) {
    SornCacheGame::ResetEventMissionProgress(mission);
  }
}

}  // namespace

// By the server's date counted on from the login: a game that runs on past midnight begins the new day, and
// the next login that day begins none again.
bool DailyLimits::IsNewDay() {
  return !ServerClock::IsToday(ServerClock::DayKept(GetLastDayOpenGame(), GetLastDateOpenGame()));
}

bool DailyLimits::ResetIfNewDay() {
  if (!IsNewDay()) return false;
  ResetOffers();
  ResetDrops();
  ResetTimedRewards();
  ResetModes();
  // One reading gives both the day and the date, so they cannot fall on either side of midnight.
  // They are stored last: until the resets are done, the old day still counts as the last one.
  const engine::DateTime today = ServerClock::Reached();
  SetLastDayOpenGame(today.Day());
  SetLastDateOpenGame(ServerClock::DayOf(today));
  return true;
}

// Counted against the day's takes: a count below nothing, as from the server's copy, would add takes.
StoredInt DailyLimits::HourlyRewards(std::string_view kind) {
  // An empty kind gives the random reward's keys.
  return Scaled({"SoLanSuDungVideo", kind, "HangNgay_MoiNgay"}, {"NumUseHourlyRewardOneDay", kind}).Owned();
}

}  // namespace korvane::save
