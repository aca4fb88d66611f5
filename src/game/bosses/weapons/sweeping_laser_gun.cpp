/*
 * Runs the attack as a chain of delayed steps: a charge with a warning, a burn while the tween
 * turns the bank, a short afterburn, then everything off. The handle pendingStep holds whichever
 * step is due next, and Extinguish drops it together with the beams, the warning and the tween, so
 * a cut-off attack leaves no step behind. The counter leftRightLaser picks the side for both the
 * warning and the sweep.
 */
#include "game/bosses/weapons/sweeping_laser_gun.h"

#include "engine/animation/animator.h"
#include "engine/content/schema.h"
#include "engine/tween/tween_components.h"
#include "game/bosses/boss_action.h"
#include "game/enemies/lasers/enemy_beam.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kChargeSeconds = 3;
constexpr float kAfterburnSeconds = 1;
// With the default sweep an attack takes 3 + 3 + 1 = 7 seconds, so it ends inside this period.
constexpr float kTrialPeriod = 8;

}  // namespace

void SweepingLaserGun::ShootLaserStep1() {
  Extinguish();
  SetTrigger(animLaserList, "isLaserAttack2");
  for (const Ref<EnemyBeam> beam : beams)
    beam->Charge();
  if (sweepWarning) {
    sweepWarning->SetLocalScale({NextSide(), 1, 1});
    sweepWarning->SetActive(true);
  }
  pendingStep = Delay(this, kChargeSeconds, [this] { ShootLaserStep2(); });
}

void SweepingLaserGun::FinishTweenShootLaser() {
  pendingStep.Dispose();
  pendingStep = Delay(this, kAfterburnSeconds, [this] { StopShootLaser(); });
}

void SweepingLaserGun::StopShootLaserWhenDie() {
  StopAllRoutines();
  Extinguish();
}

void SweepingLaserGun::StartShootLaser() {
  DoActionEveryTime(this, kTrialPeriod, [this] { ShootLaserStep1(); });
}

void SweepingLaserGun::OnDisabled() {
  Extinguish();
}

void SweepingLaserGun::StopShootLaser() {
  Extinguish();
  SetTrigger(animLaserList, "isLaserIdle");
}

void SweepingLaserGun::ShootLaserStep2() {
  if (sweepWarning) sweepWarning->SetActive(false);
  for (const Ref<EnemyBeam> beam : beams)
    beam->Burn();
  // Read when the burn starts, so a boss that changes form during the charge sweeps with its new
  // values.
  const bool isSecondForm = object->GetComponentInParent<BossAction>()->bossDamged;
  tweenRotLaser->to = NextSide() * (isSecondForm ? laserRotationPhase2 : laserRotationPhase1);
  tweenRotLaser->duration = isSecondForm ? durationRotationPhase2 : durationRotationPhase1;
  tweenRotLaser->Restart();
  // Counted here and not in the charge, so the warning and its sweep share a side: 0 gives -90
  // degrees, then 1 gives 90.
  ++leftRightLaser;
}

void SweepingLaserGun::Extinguish() {
  pendingStep.Dispose();
  if (sweepWarning) sweepWarning->SetActive(false);
  for (const Ref<EnemyBeam> beam : beams)
    beam->Extinguish();
  tweenRotLaser->SetEnabled(false);
  tweenRotLaser->object->SetLocalAngle(0);
}

void SweepingLaserGun::Describe(Schema<SweepingLaserGun>& s) {
  s.Base<Component>().Fields(FIELD(beams).Required(), FIELD(tweenRotLaser).Required(), FIELD(sweepWarning),
                             FIELD(animLaserList), FIELD(laserRotationPhase1), FIELD(laserRotationPhase2),
                             FIELD(durationRotationPhase1), FIELD(durationRotationPhase2));
  s.Operations(OP(ShootLaserStep1), OP(FinishTweenShootLaser), OP(StartShootLaser));
}
REGISTER_COMPONENT(SweepingLaserGun);

}  // namespace korvane
