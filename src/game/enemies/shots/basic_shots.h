// The plainest patterns of the enemies' guns.
#pragma once

#include "core/prelude.h"
#include "engine/shot/shot_pattern.h"

namespace korvane {

// A fan, fired line after line.
class UbhNwayShot : public ShotPattern {
 public:
  void Shot() override;
  static void Describe(Schema<UbhNwayShot>& s);

  int m_wayNum = 5;
  float m_centerAngle = 180;
  float m_betweenAngle = 10;
  float m_nextLineDelay = 0.1f;
};

// One bullet at a time, each turned a little further. It follows no local clock.
class UbhSpiralShot_Boss : public ShotPattern {
 public:
  void Shot() override;
  static void Describe(Schema<UbhSpiralShot_Boss>& s);

  float m_startAngle = 180;
  float m_shiftAngle = 5;
  float m_betweenDelay = 0.2f;
};

// Fires nothing: in a gun's list it only takes up its wait, and DeActive raises its finished actions later.
class DeActiveBulletSlyte4 : public ShotPattern {
 public:
  void Shot() override {}
  void DeActive();
  static void Describe(Schema<DeActiveBulletSlyte4>& s);
};

}  // namespace korvane
