/*
 * Lists the columns of the enemy, level and wave tables for the schema; the lookups by key belong
 * to the sheets.
 */
#include "core/tables/level_sheets.h"

#include "core/prelude.h"
#include "engine/content/schema.h"

namespace korvane {

void DataEnemyRow::Describe(Schema<DataEnemyRow>& s) {
  s.Fields(FIELD(world), FIELD(name), FIELD(hp), FIELD(score));
}

void LevelClearRewardRow::Describe(Schema<LevelClearRewardRow>& s) {
  // Each gift is a type and a value with the same number, so the two are added or removed
  // together.
  s.Fields(FIELD(level), FIELD(TypeGift1), FIELD(ValueGift1), FIELD(TypeGift2), FIELD(ValueGift2),
           FIELD(TypeGift3), FIELD(ValueGift3), FIELD(TypeGift4), FIELD(ValueGift4), FIELD(TypeGift5),
           FIELD(ValueGift5), FIELD(TypeGift6), FIELD(ValueGift6));
}

void ExtraLevelRequirementRow::Describe(Schema<ExtraLevelRequirementRow>& s) {
  s.Fields(FIELD(level), FIELD(aircraft_index), FIELD(rank));
}

void NextWaveRow::Describe(Schema<NextWaveRow>& s) {
  // The coin and the event resource tables both use this list, and so need the same two columns.
  s.Fields(FIELD(numWave), FIELD(NumResourcesGet));
}

void DataEndlessRow::Describe(Schema<DataEndlessRow>& s) {
  s.Fields(FIELD(name), FIELD(Level1), FIELD(Level2), FIELD(Level3), FIELD(Level4), FIELD(Level5));
}

}  // namespace korvane
