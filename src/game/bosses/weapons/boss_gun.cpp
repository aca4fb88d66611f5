/*
 * Carries a weapon's attack from wind-up through fire to rest, each step setting its animation
 * trigger and scheduling what follows from GunTiming. Step 2 keeps the guns that it chose in
 * gunCtrlListUse, and StopShootMainWeapon stops that same list.
 */
#include "game/bosses/weapons/boss_gun.h"

#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "game/bosses/boss_action.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kTrialPeriod = 8;

}  // namespace

void StartGuns(const Guns& guns) {
  for (const Ref<UbhShotCtrl> gun : guns)
    gun->StartShotRoutine();
}

void StopGuns(const Guns& guns) {
  for (const Ref<UbhShotCtrl> gun : guns)
    gun->StopShotRoutine();
}

void SetTrigger(const Animators& animators, std::string_view trigger) {
  for (const Ref<Animator> animator : animators)
    animator->SetTrigger(trigger);
}

void BossGun::ShootMainWeaponStep1() {
  SetTrigger(anim, "isAttack1");
  ShowEffects(effectStep1Gun);
  Delay(this, timing.windUp, [this] { ShootMainWeaponStep2(); });
}

void BossGun::ShootMainWeaponStep2() {
  SetTrigger(anim, "isAttack2");
  // Kept for the stop: the boss's form or the chosen type may differ by then, and choosing again
  // would stop the wrong guns.
  gunCtrlListUse = ChooseGuns();
  StartGuns(gunCtrlListUse);
  Delay(this, timing.burst, [this] { ShootMainWeaponStep3(); });
}

// The three delays run side by side, all counted from this step, so the effects may go out before
// or after the guns stop.
void BossGun::ShootMainWeaponStep3() {
  SetTrigger(anim, "isAttack3");
  Delay(this, timing.stopDelay, [this] { StopShootMainWeapon(); });
  Delay(this, timing.effectDelay, [this] { HideEffects(effectStep1Gun); });
  Delay(this, timing.idleDelay, [this] { ChangeAnim_Atk_To_Idle(); });
}

void BossGun::ChangeAnim_Atk_To_Idle() {
  SetTrigger(anim, "isIdle");
}

void BossGun::StopShootMainWeapon() {
  StopGuns(gunCtrlListUse);
}

void BossGun::StartShootTest() {
  DoActionEveryTime(this, kTrialPeriod, [this] { ShootMainWeaponStep1(); }, {.doOnStart = true});
}

Ref<BossAction> BossGun::Boss() const {
  return object->GetComponentInParent<BossAction>();
}

void BossGun::OnDisabled() {
  // A disabled weapon may not get as far as the delayed HideEffects of step 3.
  HideEffects(effectStep1Gun);
}

// Steps on from the last type by at least one and less than a full round: with three types and 1
// last, the result is 2 or 0. As valueChoose begins at 0, the first attack skips type 0 if there
// are others. With a single type the remainder is 0 whatever is drawn.
Guns BossGun::ChooseGuns() {
  if (const int types = std::ssize(listTypeGun)) {
    valueChoose = (valueChoose + Random::Range(1, types)) % types;
    return listTypeGun[valueChoose].oneTypeGun;
  }
  // The boss is looked up only when there is a second list, so a weapon without one needs no boss
  // above it.
  return !gunCtrlListPhase2.empty() && Boss()->bossDamged ? gunCtrlListPhase2 : gunCtrlList;
}

void BossGun::TypeGunMainWeapon::Describe(Schema<TypeGunMainWeapon>& s) {
  s.Fields(FIELD(oneTypeGun).Required());
}

void BossGun::Describe(Schema<BossGun>& s) {
  s.Base<Component>().Fields(FIELD(effectStep1Gun), FIELD(anim), FIELD(gunCtrlList), FIELD(gunCtrlListPhase2),
                             FIELD(listTypeGun));
  s.Operations(OP(ShootMainWeaponStep1), OP(ShootMainWeaponStep2), OP(ShootMainWeaponStep3),
               OP(ChangeAnim_Atk_To_Idle), OP(StopShootMainWeapon), OP(StartShootTest),
               OP_AS("FinishTweenShootMainWeapon", [](BossGun& gun) { gun.StopShootMainWeapon(); }));
}
REGISTER_COMPONENT(BossGun);

}  // namespace korvane
