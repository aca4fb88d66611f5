// How hard the item weapons hit in the world that the player has reached, and how often they drop.
#pragma once

#include <string>

namespace korvane {

struct DamageBulletItemConfig {
  // A world without a row leaves the values as they were.
  static void LoadData();
  // The key of its row in DamageBulletItemSheet.
  static std::string GetCurrentWorld();

  static inline float timeCoolDown = 0;
  static inline int damageHommingMissile = 0;
  static inline int damageLazerBeam = 0;
  static inline int damageWaveCutter = 0;
  static inline int damageSuperBomb = 0;
};

}  // namespace korvane
