// A projectile with guns of its own, whose bullets count as fired by whoever fired it: the Ice Shard's
// crystal, the Atomic Blaster's shell.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace korvane {

class UbhShotCtrl;

class CarrierBullet : public Component {
 public:
  void FireGuns();
  // Stops the guns and gives the projectile back. Its template says when.
  void FinishTweenShootMainWeapon();

  static void Describe(Schema<CarrierBullet>& s);

 protected:
  std::vector<Ref<UbhShotCtrl>> listGunCtrlUse;
};

}  // namespace korvane
