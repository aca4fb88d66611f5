// What a ship, wingman or wing costs to unlock, to raise by a level and to evolve, and what each rank gives
// it. The three device tables are keyed by device type.
#pragma once

#include "core/device_types.h"
#include "core/tables/table.h"

namespace korvane {

// A rank's skill list starts with the skill shown for it; its active value is the power of the ship's skill.
struct AircraftRow {
  int Key() const { return index; }
  static void Describe(engine::Schema<AircraftRow>& s);

  // Ranks outside C to X6 throw.
  int SkillAt(Rank rank) const;
  int ActiveValueAt(Rank rank) const;

  int index = 0;
  std::string name;
  int begin_rank = 0;
  std::string index_rank;
  int card_unlock = 0;   // 0 when cards do not unlock it.
  int level_unlock = 0;  // The campaign level from which it is sold; 0 when it is not.
  int gem_unlock = 0;
  int gold_unlock = 0;
  std::string purchase_id;  // Empty when the store does not sell it.
  std::string purchase_sale25;
  std::string purchase_sale50;
  std::vector<int> skill_rank_c;
  std::vector<int> skill_rank_b;
  std::vector<int> skill_rank_a;
  std::vector<int> skill_rank_s;
  std::vector<int> skill_rank_ss;
  std::vector<int> skill_rank_sss;
  std::vector<int> skill_rank_x;
  std::vector<int> skill_rank_x1;
  std::vector<int> skill_rank_x2;
  std::vector<int> skill_rank_x3;
  std::vector<int> skill_rank_x4;
  std::vector<int> skill_rank_x5;
  std::vector<int> skill_rank_x6;
  int using_skill_number = 0;
  float using_skill_time = 0;
  float using_skill_cooldown_time = 0;
  int activevalue_rank_c = 0;
  int activevalue_rank_b = 0;
  int activevalue_rank_a = 0;
  int activevalue_rank_s = 0;
  int activevalue_rank_ss = 0;
  int activevalue_rank_sss = 0;
  int activevalue_rank_x = 0;
  int activevalue_rank_x1 = 0;
  int activevalue_rank_x2 = 0;
  int activevalue_rank_x3 = 0;
  int activevalue_rank_x4 = 0;
  int activevalue_rank_x5 = 0;
  int activevalue_rank_x6 = 0;
};
using AircraftSheet = Sheet<AircraftRow, "Aircraft">;

// A wingman or a wing: one skill per rank. Only wings have an active skill, so the wingman table leaves its
// three columns out.
struct CompanionRow {
  int Key() const { return index; }
  static void Describe(engine::Schema<CompanionRow>& s);

  int SkillAt(Rank rank) const;

  int index = 0;
  std::string name;
  int begin_rank = 0;
  std::string index_rank;
  int card_unlock = 0;
  int level_unlock = 0;
  int gem_unlock = 0;
  int gold_unlock = 0;
  std::string purchase_id;
  int skill_rank_c = 0;
  int skill_rank_b = 0;
  int skill_rank_a = 0;
  int skill_rank_s = 0;
  int skill_rank_ss = 0;
  int skill_rank_sss = 0;
  int skill_rank_x = 0;
  int using_skill_number = 0;
  float using_skill_time = 0;
  float using_skill_cooldown_time = 0;
};
using WingmanRow = CompanionRow;
using WingRow = CompanionRow;
using WingmanSheet = Sheet<WingmanRow, "Wingman">;
using WingSheet = Sheet<WingRow, "Wing">;

// The level cap of a rank, and the price of evolving to it.
struct RankRow {
  int Key() const { return index; }
  static void Describe(engine::Schema<RankRow>& s);

  int index = 0;
  std::string rank;
  int max_level = 0;
  int card_evolve = 0;
  int gem_evolve = 0;
};
using RankSheet = Sheet<RankRow, "Rank">;

// The price of reaching a level: gold if that is above 0, otherwise gems.
struct UpgradeCostRow {
  int Key() const { return level; }
  static void Describe(engine::Schema<UpgradeCostRow>& s);

  int level = 0;
  int gem = 0;
  int gold = 0;
};
using AirCUpgradeCostSheet = Sheet<UpgradeCostRow, "AirCUpgradeCost">;
using WingMUpgradeCostSheet = Sheet<UpgradeCostRow, "WingMUpgradeCost">;

// The same for wings, which pay in energy when both other prices are 0.
struct WingUpgradeCostRow {
  int Key() const { return level; }
  static void Describe(engine::Schema<WingUpgradeCostRow>& s);

  int level = 0;
  int gem = 0;
  int gold = 0;
  int energy = 0;
};
using WingUpgradeCostSheet = Sheet<WingUpgradeCostRow, "WingUpgradeCost">;

// These three tables have no reader, but a downloaded set must hold them.
struct ConvertPowerRow {
  int Key() const { return levelOld; }
  static void Describe(engine::Schema<ConvertPowerRow>& s);

  int levelOld = 0;
  int levelNew = 0;
};
using AirCConvertPowerSheet = Sheet<ConvertPowerRow, "AirCConvertPower">;
using WingMConvertPowerSheet = Sheet<ConvertPowerRow, "WingMConvertPower">;

struct SkillRow {
  int Key() const { return index; }
  static void Describe(engine::Schema<SkillRow>& s);

  int index = 0;
  std::string name;
};
using SkillsSheet = Sheet<SkillRow, "Skills">;

}  // namespace korvane
