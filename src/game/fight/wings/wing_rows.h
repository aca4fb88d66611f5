// What each type of wing gives at each rank above C. A wing holds the bonus of its own rank and of all below
// it. The hangar's texts for these are chosen by WingSheet.
#pragma once

#include <array>

#include "core/device_types.h"

namespace korvane {

struct WingRankBonus {
  enum class Effect {
    // One more.
    Life,
    ShipSkillUse,
    WingSkillUse,
    // By seconds.
    Cooldown,
    SkillTime,
    SlowTime,
    // By a fraction.
    WingPower,
    MainGunPower,
    SecondGunPower,

    ShieldShot,
  };

  Effect effect;
  float amount = 0;
};

// From B to X.
const std::array<WingRankBonus, 6>& RankBonusesOf(WingTypeEnum type);

}  // namespace korvane
