/*
 * Holds a row of six bonuses for each wing type, in rising order of the rank that earns them.
 */
#include "game/fight/wings/wing_rows.h"

namespace korvane {
namespace {

using enum WingRankBonus::Effect;
using Row = std::array<WingRankBonus, 6>;

// By type, from 1.
constexpr std::array kRows = {
    Row{{{Cooldown, -2}, {Life}, {WingSkillUse}, {WingPower, 0.2f}, {WingSkillUse}, {ShieldShot}}},
    Row{{{Life}, {ShipSkillUse}, {WingSkillUse}, {WingPower, 0.2f}, {Life}, {ShieldShot}}},
    Row{{{Life}, {SkillTime, 3}, {WingSkillUse}, {WingPower, 0.2f}, {MainGunPower, 0.15f}, {ShieldShot}}},
    Row{{{WingSkillUse}, {Life}, {SecondGunPower, 0.15f}, {Cooldown, -20}, {WingSkillUse}, {ShieldShot}}},
    Row{{{Life}, {ShipSkillUse}, {SlowTime, 2.5f}, {WingPower, 0.2f}, {MainGunPower, 0.15f}, {ShieldShot}}},
};

}  // namespace

const Row& RankBonusesOf(WingTypeEnum type) {
  // Types count from 1 and rows from 0, so type 3 reads row 2. A type outside 1 to 5 makes at()
  // throw.
  return kRows.at(engine::ToInt(type) - 1);
}

}  // namespace korvane
