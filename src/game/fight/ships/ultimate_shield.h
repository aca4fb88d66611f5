// The bubble of a ship of rank X or more. It takes one hit in the ship's place, and the ship raises it
// again a couple of minutes later.
#pragma once

#include "core/prelude.h"

namespace korvane {

class UbhShotCtrl;

class AirCraftUltimateShield : public Component {
 public:
  // Some wings make it go out with a ring of shots.
  void Shoot();
  void Burst();

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  static void Describe(Schema<AirCraftUltimateShield>& s);

 private:
  // False on the partner's ship, whose shield is broken by its own player's game.
  bool TakeHit();

  Template particle_Exp;
  Ref<UbhShotCtrl> gun;
};

}  // namespace korvane
