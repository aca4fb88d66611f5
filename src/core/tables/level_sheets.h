// The tables that levels and game modes read.
#pragma once

#include "core/tables/table.h"

namespace korvane {

struct DataEnemyRow {
  std::string_view Key() const { return world; }
  static void Describe(engine::Schema<DataEnemyRow>& s);

  std::string world;  // The world and the enemy's number: "3_12".
  std::string name;
  int hp = 0;
  int score = 0;
};
using DataEnemySheet = Sheet<DataEnemyRow, "DataEnemy">;

// A level's first-clear gifts: 1 to 3 for the level itself, 4 to 6 for its extra version.
struct LevelClearRewardRow {
  int Key() const { return level; }
  static void Describe(engine::Schema<LevelClearRewardRow>& s);

  int level = 0;
  std::string TypeGift1;
  int ValueGift1 = 0;
  std::string TypeGift2;
  int ValueGift2 = 0;
  std::string TypeGift3;
  int ValueGift3 = 0;
  std::string TypeGift4;
  int ValueGift4 = 0;
  std::string TypeGift5;
  int ValueGift5 = 0;
  std::string TypeGift6;
  int ValueGift6 = 0;
};
using LevelClearRewardSheet = Sheet<LevelClearRewardRow, "LevelClearReward">;

// The ship and rank that a level's extra version asks for.
struct ExtraLevelRequirementRow {
  int Key() const { return level; }
  static void Describe(engine::Schema<ExtraLevelRequirementRow>& s);

  int level = 0;
  int aircraft_index = 0;
  int rank = 0;
};
using ExtraLevelRequirementSheet = Sheet<ExtraLevelRequirementRow, "ExtraLevelRequirement">;

// What reaching a wave pays.
struct NextWaveRow {
  int Key() const { return numWave; }
  static void Describe(engine::Schema<NextWaveRow>& s);

  int numWave = 0;
  int NumResourcesGet = 0;
};
using NextWaveCoinEnlessSheet = Sheet<NextWaveRow, "NextWaveCoinEnless">;
using NextWaveResourcesEventSheet = Sheet<NextWaveRow, "NextWaveResourcesEvent">;

// An endless quest's target in five bands of the player's highest level.
struct DataEndlessRow {
  std::string_view Key() const { return name; }
  static void Describe(engine::Schema<DataEndlessRow>& s);

  std::string name;
  int Level1 = 0;
  int Level2 = 0;
  int Level3 = 0;
  int Level4 = 0;
  int Level5 = 0;
};
using DataEndlessSheet = Sheet<DataEndlessRow, "DataEndless">;

}  // namespace korvane
