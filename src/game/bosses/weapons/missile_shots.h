// The bosses' shots that fire homing missiles. A shot only places a missile and points it along its own
// object's x axis; the missile steers itself.
#pragma once

#include "core/prelude.h"
#include "engine/shot/shot_pattern.h"

namespace korvane {

class CtrlMissile : public ShotPattern {
 public:
  void Shot() override;
};

// A salvo.
class CtrlMissileBase : public CtrlMissile {
 public:
  void Shot() override;
  static void Describe(Schema<CtrlMissileBase>& s);

 protected:
  virtual void FireMissile() { CtrlMissile::Shot(); }
  Routine StartShoot();

  float timeNextMissile = 0.2f;
  float numMissile = 2;
};

}  // namespace korvane
