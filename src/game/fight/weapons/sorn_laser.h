// The player's beam weapon: a laser that burns for as long as its object is active. It reports the first
// thing in its way at once and then at every hitInterval, and its listeners do the damage.
#pragma once

#include "core/prelude.h"
#include "engine/render/laser.h"

namespace korvane {

class SornLaser : public Laser {
 public:
  Event<const RayHit&>& OnLaserDamageTarget() { return onHit; }
  // What most listeners do with a hit. Anything but an enemy is unharmed, and answers false.
  static bool Burn(const RayHit& hit, int power);
  // Burn, and an error line, under the beam's name, for a thing on the enemies' layer that is no enemy.
  static bool BurnOrTell(const RayHit& hit, int power, std::string_view beam);

  void OnEnabled() override;
};

}  // namespace korvane
