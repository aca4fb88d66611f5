/*
 * Builds the stored entries for stars, highest levels and passed extra levels that the campaign's
 * getters and setters work through. The overall highest level is worked out anew from the three
 * difficulties on each call, and the current world follows from it. Star and extra-level entries
 * carry a callback that reports the profile with a reason.
 */
#include "core/save/cache_game/campaign.h"

#include <algorithm>

#include "core/save/anti_cheat.h"
#include "core/save/save_reports.h"

namespace korvane::save {
namespace {

using Mode = GameContext::LevelCampaignMode;

auto Uploading(const char* reason) {
  return [reason](int) { Report().Profile(reason); };
}

// Modes other than Normal have their own key, so the same level number keeps separate stars there.
StoredInt Star(int level, int star, std::string_view difficult, Mode mode) {
  if (mode != Mode::Normal) {
    return Guarded({"LevelExtra_StarNum_", level, "_", star, difficult})
        .Reported(Uploading("SetNumStarLevelExtra"));
  }
  return Scaled({"SoLuongSao_1CapDo", level, "_", star, difficult, "DaNhanDuoc"},
                {"NumStarLevel_", level, "_", star, difficult})
      .Reported(Uploading("SetNumStarLevel"));
}

}  // namespace

// This getter also writes: the stored overall level is refreshed here and is not what the result
// is read from.
int Campaign::GetMaxLevel3Difficult() {
  const int highest = std::max({GetMaxLevel("Normal"), GetMaxLevel("Hard"), GetMaxLevel("Hell")});
  Scaled("CapDo_Lon_Nhat_3DoKho", "MaxLevel3Difficult", 1).Set(highest);
  return highest;
}

int Campaign::GetCurrentWorld() {
  // The saved game, a file's or the server's copy, may hold any highest level: a world below the first names
  // no table's row.
  const int highest = std::clamp(GetMaxLevel3Difficult(), 1, GameContext::TOTAL_LEVEL);
  // Level 7 gives (7 - 1) / 7 + 1 = 1 and level 8 gives 2. Levels past 7 * 18 = 126 stay in world
  // 18.
  return std::min((highest - 1) / kLevelsPerWorld + 1, kWorlds);
}

int Campaign::GetBoundedMaxLevel(std::string_view difficult) {
  return std::clamp(GetMaxLevel(difficult), 1, GameContext::TOTAL_LEVEL + 1);
}

int Campaign::GetNumStarLevel(int level, int indexStar, std::string_view difficult, Mode mode) {
  return Star(level, indexStar, difficult, mode).Get();
}

void Campaign::SetNumStarLevel(int level, int indexStar, int earned, std::string_view difficult, Mode mode) {
  Star(level, indexStar, difficult, mode).Set(earned);
}

void Campaign::SetNumStarLevelVellQO(int level, int indexStar, int earned, std::string_view difficult,
                                     Mode mode) {
  Star(level, indexStar, difficult, mode).SetLocal(earned);
}

// The current key uses what GetString3Difficult returns, the older one the difficulty's own name,
// so the two must not be swapped.
StoredInt Campaign::MaxLevel(std::string_view difficult) {
  return Scaled({"CapDo_Lon_Nhat_Tung_DoKho", AntiCheat::GetString3Difficult(difficult)},
                {"MaxLevel", difficult}, 1);
}

StoredInt Campaign::PassedExtra(int level, std::string_view difficult) {
  return Guarded({"PassedLevelExtra", level, "_", difficult}).Reported(Uploading("SetPassedLevelExtra"));
}

}  // namespace korvane::save
