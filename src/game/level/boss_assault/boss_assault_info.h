// On a boss's template: the hit points with which it enters the list of a boss-assault run.
#pragma once

#include "core/prelude.h"

namespace korvane {

class BossAssaultInfo : public Component {
 public:
  static void Describe(Schema<BossAssaultInfo>& s);
  // Of the first enemy of the wave's first turn. Empty where that has none.
  static Ref<BossAssaultInfo> OfWave(const Template& wave);

  int maxHP = 0;
};

}  // namespace korvane
