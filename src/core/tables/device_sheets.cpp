/*
 * Picks a device's value for a rank out of its table row, and lists the columns of the device and
 * price tables for the schema. A row holds a separate member for each rank, so the lookups line
 * these members up in an array and index it with PlaceOf. The arrays must therefore run in the
 * order of the Rank enum, starting at C and without gaps.
 */
#include "core/tables/device_sheets.h"

#include <array>

#include "core/prelude.h"
#include "engine/content/schema.h"

namespace korvane {

namespace {

// C gives 0 and X gives 6, matching the arrays below. A rank before C wraps round to a huge
// unsigned number, so the at() of the callers rejects it just like one past the end.
std::size_t PlaceOf(Rank rank) {
  return static_cast<std::size_t>(rank) - static_cast<std::size_t>(Rank::C);
}

}  // namespace

int AircraftRow::SkillAt(Rank rank) const {
  // Pointers, so that a lookup does not copy thirteen vectors.
  const std::array lists = {&skill_rank_c,   &skill_rank_b,  &skill_rank_a,  &skill_rank_s,  &skill_rank_ss,
                            &skill_rank_sss, &skill_rank_x,  &skill_rank_x1, &skill_rank_x2, &skill_rank_x3,
                            &skill_rank_x4,  &skill_rank_x5, &skill_rank_x6};
  // The first at() throws std::out_of_range for a rank outside the array, the second for a rank
  // whose list is empty.
  return lists.at(PlaceOf(rank))->at(0);
}

int AircraftRow::ActiveValueAt(Rank rank) const {
  const std::array values = {activevalue_rank_c,  activevalue_rank_b,  activevalue_rank_a,
                             activevalue_rank_s,  activevalue_rank_ss, activevalue_rank_sss,
                             activevalue_rank_x,  activevalue_rank_x1, activevalue_rank_x2,
                             activevalue_rank_x3, activevalue_rank_x4, activevalue_rank_x5,
                             activevalue_rank_x6};
  return values.at(PlaceOf(rank));
}

// Holds seven ranks, C to X. X1 and above throw here, although an aircraft accepts them.
int CompanionRow::SkillAt(Rank rank) const {
  const std::array skills = {skill_rank_c,  skill_rank_b,   skill_rank_a, skill_rank_s,
                             skill_rank_ss, skill_rank_sss, skill_rank_x};
  return skills.at(PlaceOf(rank));
}

void AircraftRow::Describe(Schema<AircraftRow>& s) {
  // A further rank needs its members listed here as well as a place at the matching position in
  // both arrays above.
  s.Fields(FIELD(index), FIELD(name), FIELD(begin_rank), FIELD(index_rank), FIELD(card_unlock),
           FIELD(level_unlock), FIELD(gem_unlock), FIELD(gold_unlock), FIELD(purchase_id),
           FIELD(purchase_sale25), FIELD(purchase_sale50), FIELD(skill_rank_c), FIELD(skill_rank_b),
           FIELD(skill_rank_a), FIELD(skill_rank_s), FIELD(skill_rank_ss), FIELD(skill_rank_sss),
           FIELD(skill_rank_x), FIELD(skill_rank_x1), FIELD(skill_rank_x2), FIELD(skill_rank_x3),
           FIELD(skill_rank_x4), FIELD(skill_rank_x5), FIELD(skill_rank_x6), FIELD(using_skill_number),
           FIELD(using_skill_time), FIELD(using_skill_cooldown_time), FIELD(activevalue_rank_c),
           FIELD(activevalue_rank_b), FIELD(activevalue_rank_a), FIELD(activevalue_rank_s),
           FIELD(activevalue_rank_ss), FIELD(activevalue_rank_sss), FIELD(activevalue_rank_x),
           FIELD(activevalue_rank_x1), FIELD(activevalue_rank_x2), FIELD(activevalue_rank_x3),
           FIELD(activevalue_rank_x4), FIELD(activevalue_rank_x5), FIELD(activevalue_rank_x6));
}

void CompanionRow::Describe(Schema<CompanionRow>& s) {
  // One list serves wingmen and wings. The three using_skill members start at 0, which is what a
  // wingman keeps.
  s.Fields(FIELD(index), FIELD(name), FIELD(begin_rank), FIELD(index_rank), FIELD(card_unlock),
           FIELD(level_unlock), FIELD(gem_unlock), FIELD(gold_unlock), FIELD(purchase_id),
           FIELD(skill_rank_c), FIELD(skill_rank_b), FIELD(skill_rank_a), FIELD(skill_rank_s),
           FIELD(skill_rank_ss), FIELD(skill_rank_sss), FIELD(skill_rank_x), FIELD(using_skill_number),
           FIELD(using_skill_time), FIELD(using_skill_cooldown_time));
}

void RankRow::Describe(Schema<RankRow>& s) {
  s.Fields(FIELD(index), FIELD(rank), FIELD(max_level), FIELD(card_evolve), FIELD(gem_evolve));
}

void UpgradeCostRow::Describe(Schema<UpgradeCostRow>& s) {
  // Shared by the aircraft and wingman prices; wings need their own row type for the energy
  // column.
  s.Fields(FIELD(level), FIELD(gem), FIELD(gold));
}

void WingUpgradeCostRow::Describe(Schema<WingUpgradeCostRow>& s) {
  s.Fields(FIELD(level), FIELD(gem), FIELD(gold), FIELD(energy));
}

void ConvertPowerRow::Describe(Schema<ConvertPowerRow>& s) {
  s.Fields(FIELD(levelOld), FIELD(levelNew));
}

void SkillRow::Describe(Schema<SkillRow>& s) {
  s.Fields(FIELD(index), FIELD(name));
}

}  // namespace korvane
