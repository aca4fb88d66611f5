// CacheGame: progress through the campaign. Levels count from 1; a difficulty is "Normal", "Hard" or "Hell".
#pragma once

#include "core/game_context.h"
#include "core/save/stored_value.h"

namespace korvane::save {

struct Campaign {
  static constexpr std::string_view kDifficulties[] = {"Normal", "Hard", "Hell"};
  static constexpr int kLevelsPerWorld = 7;
  static constexpr int kWorlds = 18;
  static constexpr int kStarsPerLevel = 3;

  // The level being played or last chosen, and its difficulty.
  STORED(int, GetCurrentLevel, SetCurrentLevel, Scaled("CapDoDangChoi", "CurentLevelPlay", 1));
  STORED(std::string, GetDifficultCampaign, SetDifficultCampaign, Text("SetDifficultCampaign", "Normal"));

  // The highest level unlocked: in one difficulty, in any, and that level's world.
  STORED_FOR((std::string_view difficult), int, GetMaxLevel, SetMaxLevel, MaxLevel(difficult));
  static int GetMaxLevel3Difficult();
  static int GetCurrentWorld();
  // For sizes and loops: a server's profile can hold any level. One past the last means that all are won.
  static int GetBoundedMaxLevel(std::string_view difficult);

  // 1 once earned. Star 1 is for finishing, 2 for not dying, 3 for killing every enemy.
  static int GetNumStarLevel(int level, int indexStar, std::string_view difficult,
                             GameContext::LevelCampaignMode mode);
  static void SetNumStarLevel(int level, int indexStar, int earned, std::string_view difficult,
                              GameContext::LevelCampaignMode mode);
  static void SetNumStarLevelVellQO(int level, int indexStar, int earned, std::string_view difficult,
                                    GameContext::LevelCampaignMode mode);

  STORED_REPORTED_FOR((int level, std::string_view difficult), int, GetPassedLevelExtra, SetPassedLevelExtra,
                      SetPassedLevelExtraVellQO, PassedExtra(level, difficult));
  STORED_FOR((int level, std::string_view difficult), int, GetNumLoseInOneLevel, SetNumLoseInOneLevel,
             Scaled({"SoLanThua", level, "1CapDo", difficult},
                    {"NumLoseToGetMaxItemPower_", level, difficult}));

  // The server's difficulty coefficient for a level.
  STORED_FOR((int level), float, GetValueLevelModifiServer, SetValueLevelModifiServer,
             Float({"DoKhothaydoimoileveltusever", level}, 1));

  STORED(int, GetMaxWavesEndlessReached, SetMaxWavesEndlessReached,
         Scaled("CapDo_EnNet_CaoNhat_DaChoi", "SetMaxWavesEndlessReached"));

  STORED(int, GetTutorialGame, SetTutorialGame, Int("userchoiTutorial"));
  STORED(int, GetFirtSessionGame, SetFirtSessionGame, FirstSession());
  static bool HasFirstSessionGame() { return FirstSession().IsStored(); }

 private:
  static StoredInt MaxLevel(std::string_view difficult);
  static StoredInt PassedExtra(int level, std::string_view difficult);
  static StoredInt FirstSession() { return Int("SetFirtSessionGame"); }
};

}  // namespace korvane::save
