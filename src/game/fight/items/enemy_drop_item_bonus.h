// What the equipped engines add to the drops. They fill it in afresh at the start of each battle.
#pragma once

#include "engine/base/run_wide.h"

namespace korvane {

struct EnemyDropItemBonus {
  static void SetBonusDropCoin(float amount) { percentBonusDropCoin += amount; }
  static void SetBonusDropItemPower(float amount) { percentBonusDropItemPower += amount; }
  static void SetBonusDropEngine(float amount) { percentBonusDropEngine += amount; }
  static void SetBonusValueDropItemPower(int amount) { valueDropItemPower += amount; }

  static void ResetData() {
    percentBonusDropCoin = percentBonusDropItemPower = percentBonusDropEngine = 0;
    valueDropItemPower = 0;
  }

  // Fractions that add to 1.
  static inline float percentBonusDropCoin = 0;
  static inline float percentBonusDropItemPower = 0;
  // Percentage points.
  static inline float percentBonusDropEngine = 0;
  // Further power-ups that a level may drop.
  static inline int valueDropItemPower = 0;

 private:
  static inline const bool isResetAtRunEnd = engine::AtRunEnd(&ResetData);
};

}  // namespace korvane
