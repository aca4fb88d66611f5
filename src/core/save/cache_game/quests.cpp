/*
 * Builds the entries for achievements and daily quests, and tells whether today's quests are yet
 * to be chosen. An achievement's entries each carry a callback that turns its name into the
 * server's number, while daily quests carry none. Progress of both kinds is frozen in the trial
 * level, but tiers and completion are not.
 */
#include "core/save/cache_game/quests.h"

#include "core/game_context.h"
#include "core/save/save_reports.h"
#include "core/save/server_clock.h"
#include "engine/content/scenes.h"

namespace korvane::save {
namespace {

using Achievement = GameContext::TypeItemAchievements;

// The server numbers the three values of each achievement in turn, from 1.
enum class AchievementValue { Complete = 1, Tier, Progress };
constexpr int kValuesPerAchievement = 3;

auto Reporting(std::string_view name, AchievementValue which) {
  // The name is parsed as the entry is built. One that matches no achievement leaves kind empty,
  // so nothing is reported.
  return [kind = engine::ParseEnum<Achievement>(name), which](int value) {
    // The server has no numbers for the last achievement.
    if (!kind || kind == Achievement::UseTimeSphere) return;
    // For the achievement numbered 2 this gives 3 * (2 - 1) + 1 = 4 for Complete, 5 for Tier and 6
    // for Progress.
    Report().Achievement(kValuesPerAchievement * (engine::ToInt(*kind) - 1) + engine::ToInt(which), value);
  };
}

StoredInt FrozenInTrials(StoredInt progress) {
  // The scene is looked at when the entry is built, so an entry must not be kept across a scene
  // change.
  progress.frozen = engine::Scenes::Current() == "LevelTryPlane";
  return progress;
}

}  // namespace

StoredInt Quests::AchievementProgress(std::string_view name) {
  return FrozenInTrials(Scaled({"SoLuongAchi", name, "DaHoanThanh"}, {"NumberAchiCompleteInMission_", name}))
      .Reported(Reporting(name, AchievementValue::Progress));
}

StoredInt Quests::AchievementTier(std::string_view name) {
  return Scaled({"HienTai", name, "SoNhiemVu"}, {"Cur_Level_Achi_", name})
      .Reported(Reporting(name, AchievementValue::Tier));
}

StoredInt Quests::AchievementComplete(std::string_view name) {
  return Scaled({"DaHoanThanh", name, "ToanBoNhiemVuNew"}, {"CompleteAllLevelItemAchievement_", name})
      .Reported(Reporting(name, AchievementValue::Complete));
}

StoredInt Quests::DailyQuestProgress(std::string_view name) {
  return FrozenInTrials(Scaled({"DaHoanThanh", name, "TrenMoiNhiemVu"}, {"NumberDailyQuest_", name}));
}

bool Quests::IsNewDailyQuestDay() {
  return !ServerClock::IsToday(ServerClock::DayKept(GetDateOpenDailyQuest(), GetFullDateOpenDailyQuest()));
}

void Quests::SetDailyQuestDayToday() {
  // One reading serves both setters, so the day of the month matches the full date.
  const engine::DateTime today = ServerClock::Reached();
  SetDateOpenDailyQuest(today.Day());
  SetFullDateOpenDailyQuest(ServerClock::DayOf(today));
}

}  // namespace korvane::save
