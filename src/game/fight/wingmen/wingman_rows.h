// What each type of drone gives at each rank. A drone holds the skill of its own rank and of all below it.
// The hangar's texts for these are chosen by WingmanSheet.
#pragma once

#include <array>

#include "core/device_types.h"

namespace korvane {

struct WingmanRankSkill {
  enum class Effect {
    // The drone's own power, for a while after the ship's skill or for good.
    Overcharged,
    SupportFire,
    // Its rate of fire, for a while after a lost life.
    Revenge,
    // The power of the ship's main gun, its second gun and its skill.
    UltraShell,
    SupplyPower,
    HiddenPower,
    // The ship's waits: for its skill, and for its ultimate shield.
    FastCooldown,
    ShieldSuperCharger,
    GoldSurge,
    ScoreBoost,
    TrueBlade,
    PairLook,
  };

  Effect effect;
  // A fraction.
  float amount = 0;
  float seconds = 0;
};

// From C to X.
const std::array<WingmanRankSkill, 7>& RankSkillsOf(WingmanTypeEnum type);

}  // namespace korvane
