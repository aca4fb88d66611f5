/*
 * Reads engine values by star level or rarity, and lists the columns of the engine tables for the
 * schema. Both rarity lookups go through ColumnOf and differ only in the fallback they pass.
 * Unlike a star or rarity lookup that throws, these always return a value.
 */
#include "core/tables/engine_sheets.h"

#include <array>

#include "core/prelude.h"
#include "engine/content/schema.h"

namespace korvane {

namespace {

// Number is deduced from otherwise alone and the column is converted to it, so the fallback must
// have the type of the row's columns.
template <class Row, class Number>
Number ColumnOf(const Row& row, EngineRarity rarity, Number otherwise) {
  switch (rarity) {
    case EngineRarity::Common:
      return row.Common;
    case EngineRarity::Uncommon:
      return row.Uncommon;
    case EngineRarity::Rare:
      return row.Rare;
    case EngineRarity::Epic:
      return row.Epic;
    case EngineRarity::Legendary:
      return row.Legendary;
  }
  // Reached when the value matches none of the cases, as a number cast to the enum may.
  return otherwise;
}

}  // namespace

const std::vector<int>& EngineStarStatRow::AtStar(int starLevel) const {
  const std::array stars = {&star_1, &star_2, &star_3, &star_4, &star_5,
                            &star_6, &star_7, &star_8, &star_9, &star_10};
  const bool isListed = starLevel >= 1 && starLevel <= std::ssize(stars);
  // Level 3 reads stars[2], which is star_3; 0 and 11 both read star_10. The result refers into
  // this row, so it must not outlive it.
  return isListed ? *stars[starLevel - 1] : star_10;
}

float EngineRarityStatRow::At(EngineRarity rarity) const {
  // With a plain 0 Number would be int, and a passive of 2.5 would come back as 2.
  return ColumnOf(*this, rarity, 0.f);
}

int SellEngineRow::At(EngineRarity rarity) const {
  return ColumnOf(*this, rarity, Common);
}

void EngineRow::Describe(Schema<EngineRow>& s) {
  s.Fields(FIELD(ID), FIELD(name), FIELD(type), FIELD(skill));
}

void EngineStarStatRow::Describe(Schema<EngineStarStatRow>& s) {
  s.Fields(FIELD(index), FIELD(type), FIELD(star_1), FIELD(star_2), FIELD(star_3), FIELD(star_4),
           FIELD(star_5), FIELD(star_6), FIELD(star_7), FIELD(star_8), FIELD(star_9), FIELD(star_10));
}

void EngineRarityStatRow::Describe(Schema<EngineRarityStatRow>& s) {
  s.Fields(FIELD(ID), FIELD(Common), FIELD(Uncommon), FIELD(Rare), FIELD(Epic), FIELD(Legendary));
}

void EngineRankUpRow::Describe(Schema<EngineRankUpRow>& s) {
  s.Fields(FIELD(star_level), FIELD(gold), FIELD(gem), FIELD(required_point), FIELD(star_point));
}

void EngineRarityUpgradeRow::Describe(Schema<EngineRarityUpgradeRow>& s) {
  s.Fields(FIELD(index), FIELD(Rarity), FIELD(gold), FIELD(gem));
}

void SellEngineRow::Describe(Schema<SellEngineRow>& s) {
  s.Fields(FIELD(star_level), FIELD(Common), FIELD(Uncommon), FIELD(Rare), FIELD(Epic), FIELD(Legendary));
}

}  // namespace korvane
