// A launcher whose missiles leave on a curve and then fly straight on. They have a Body instead of a Bullet,
// point up, and come from the pool "BulletHomingPool".
#pragma once

#include "core/prelude.h"

namespace korvane {

class BulletHomingController : public Component {
 public:
  // The curve runs from posSt to posSt + distancePos and bends towards dir. Only its first third is flown.
  void SetupSpeedAndDuration(float speedFire, float durationBezier, Vec2 posSt, Vec2 distancePos, Vec2 dir);
  // Leaves the curve at once.
  void Fire();

  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  float speedMovement = 0;
  float duration = 0;
  float currentDuration = 0;
  Vec2 startPos{0};
  Vec2 control{0};
  Vec2 endPos{0};
};

class GunMissileHoming : public Component {
 public:
  // For as long as playerIns is active.
  Routine StartShootMissile();
  void StopShootMissile() { StopAllRoutines(); }
  void FireMissile();
  static void Describe(Schema<GunMissileHoming>& s);

 private:
  Ref<Object> playerIns;
  Template nameMissile;
  // From the gun: where the curve bends to, and where it ends.
  Vec2 directMotion{0};
  Vec2 distancePos{0};
  float durationMoveFirst = 1;
  float speedMoveFire = 6;
  float timeLoop = 0.5f;
};

}  // namespace korvane
