// What sets the ten ships apart, besides their level tables and templates: the shape of the skill, and what
// each rank adds.
#pragma once

#include <array>

#include "core/device_types.h"

namespace korvane {

struct RankBonus {
  enum class Kind {
    None,
    Life,
    MainPower,
    SecondPower,
    SkillUse,
    SkillTime,
    Cooldown,
    // Lasts only until the next rank, which has a power of its own.
    SkillPower,
    UltimateShield,
    UltimateShieldTime,
  };

  Kind kind = Kind::None;
  float amount = 0;
};

// The half of a skill that is no weapon.
enum class SkillDefence {
  None,
  SlowDown,
  // Neither rank nor engines make it longer.
  FixedSlowDown,
  Shield,
};

struct ShipRow {
  // Throws for the two types that have no ship.
  static const ShipRow& Of(AircraftTypeEnum type);
  RankBonus BonusAt(Rank rank) const;

  AircraftTypeEnum type;
  SkillDefence defence;
  // Unless 0, a longer skill fires more volleys of this many bullets.
  int skillWays;
  // At B, A, SS, X1, X2, X3 and X4; the other ranks are the same for all.
  std::array<RankBonus, 7> ownBonuses;
  // Each bullet of a main volley has a gun of its own.
  bool hasGunPerBullet = false;
};

}  // namespace korvane
