// What engines give, and what it costs to improve them.
#pragma once

#include "core/device_types.h"
#include "core/tables/table.h"

namespace korvane {

struct EngineRow {
  std::string_view Key() const { return ID; }
  static void Describe(engine::Schema<EngineRow>& s);

  std::string ID;
  std::string name;
  int type = 0;
  int skill = 0;
};
using EnginesSheet = Sheet<EngineRow, "Engines">;

// The main stat of an engine type at each star level. Type 5 has a second value: extra power-ups.
struct EngineStarStatRow {
  int Key() const { return index; }
  static void Describe(engine::Schema<EngineStarStatRow>& s);

  // Any level outside 1 to 10 reads the tenth.
  const std::vector<int>& AtStar(int starLevel) const;

  int index = 0;
  std::string type;
  std::vector<int> star_1;
  std::vector<int> star_2;
  std::vector<int> star_3;
  std::vector<int> star_4;
  std::vector<int> star_5;
  std::vector<int> star_6;
  std::vector<int> star_7;
  std::vector<int> star_8;
  std::vector<int> star_9;
  std::vector<int> star_10;
};
using EngineStarStatSheet = Sheet<EngineStarStatRow, "EngineStarStat">;

// The value of an engine's passive at each rarity.
struct EngineRarityStatRow {
  std::string_view Key() const { return ID; }
  static void Describe(engine::Schema<EngineRarityStatRow>& s);

  float At(EngineRarity rarity) const;  // 0 for an unknown rarity.

  std::string ID;
  float Common = 0;
  float Uncommon = 0;
  float Rare = 0;
  float Epic = 0;
  float Legendary = 0;
};
using EngineRarityStatSheet = Sheet<EngineRarityStatRow, "EngineRarityStat">;

// The price and the points needed to reach a star level, and the points that an engine of it brings.
struct EngineRankUpRow {
  int Key() const { return star_level; }
  static void Describe(engine::Schema<EngineRankUpRow>& s);

  int star_level = 0;
  int gold = 0;
  int gem = 0;
  int required_point = 0;
  int star_point = 0;
};
using EngineRankUpSheet = Sheet<EngineRankUpRow, "EngineRankUp">;

// The price of fusing an engine up to a rarity.
struct EngineRarityUpgradeRow {
  int Key() const { return index; }
  static void Describe(engine::Schema<EngineRarityUpgradeRow>& s);

  int index = 0;
  std::string Rarity;
  int gold = 0;
  int gem = 0;
};
using EngineRarityUpgradeSheet = Sheet<EngineRarityUpgradeRow, "EngineRarityUpgrade">;

// The gold paid for an engine.
struct SellEngineRow {
  int Key() const { return star_level; }
  static void Describe(engine::Schema<SellEngineRow>& s);

  int At(EngineRarity rarity) const;  // An unknown rarity sells as common.

  int star_level = 0;
  int Common = 0;
  int Uncommon = 0;
  int Rare = 0;
  int Epic = 0;
  int Legendary = 0;
};
using SellEnginesSheet = Sheet<SellEngineRow, "SellEngines">;

}  // namespace korvane
