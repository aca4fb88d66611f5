// A boss's bank of beams. It charges, then burns while it turns to one side, and the next time to the other:
// first to the negative angle, alternating for as long as the gun lives, through its boss's lives in the
// pool.
#pragma once

#include "game/bosses/weapons/boss_gun.h"
#include "kit/delay.h"

namespace engine {
class RotationTween;
}

namespace korvane {

class EnemyBeam;

class SweepingLaserGun : public Component {
 public:
  void ShootLaserStep1();
  // The beams go out a moment later. The sweep's tween calls it at its end.
  void FinishTweenShootLaser();
  void StopShootLaserWhenDie();
  // For trying the gun by itself.
  void StartShootLaser();

  void OnDisabled() override;
  static void Describe(Schema<SweepingLaserGun>& s);

 protected:
  virtual void StopShootLaser();

 private:
  void ShootLaserStep2();
  void Extinguish();
  // -1 or 1: the sign of the next sweep's angle.
  float NextSide() const { return leftRightLaser % 2 == 0 ? -1 : 1; }

  std::vector<Ref<EnemyBeam>> beams;
  // Turns the object that holds the beams.
  Ref<RotationTween> tweenRotLaser;
  // Shown during the charge, drawn for a positive turn and mirrored for the other.
  Ref<Object> sweepWarning;
  Animators animLaserList;

 protected:
  // Degrees and seconds of a sweep, in each of the boss's forms.
  float laserRotationPhase1 = 90;
  float laserRotationPhase2 = 90;
  float durationRotationPhase1 = 3;
  float durationRotationPhase2 = 3;

 private:
  // Sweeps begun; never reset.
  int leftRightLaser = 0;
  DisposableCoroutine pendingStep;
};

}  // namespace korvane
