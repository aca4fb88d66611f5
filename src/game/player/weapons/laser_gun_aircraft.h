// The gun that the laser pickup lends to the ship: beams that charge, sweep across the screen and wind down.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class Laser;
class ParticleSystem;
struct RayHit;
class RotationTween;
}  // namespace engine

namespace korvane {

// Swings one beam, by the rotation tween on its object: from its rest angle to the end of the sweep.
class LaserGunAirCraftElement : public Component {
 public:
  void RotateLaser();
  void FinishLaser();
};

class LaserGunAirCraft : public Component {
 public:
  // From the beginning, even if it is firing.
  void StartShootLaser();
  void StopShootLaserWhenDie();
  // Winds down early.
  void FinishTweenShootLaser() { StartRoutine(WindDown()); }

  void OnCreated() override;
  void OnDisabled() override { StopShootLaserWhenDie(); }
  static void Describe(Schema<LaserGunAirCraft>& s);

  // The damage of each hit that a beam reports.
  int mainWeaponPower = 0;

 private:
  Routine Burn();
  Routine WindDown();
  void SwitchBeams(bool on);
  void LaserOnOnLaserHitTriggered(const RayHit& hit) const;

  std::vector<Ref<Laser>> spriteBasedLaserList;
  std::vector<Ref<LaserGunAirCraftElement>> laserGunAirCraftElements;
  Ref<ParticleSystem> effectLaser;
};

}  // namespace korvane
