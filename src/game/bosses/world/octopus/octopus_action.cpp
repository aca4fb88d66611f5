/*
 * Times the Devil Octopus's poses, beams and shots, and runs the projectile that opens fire after
 * a delay. Each skill sets a pose, waits, then hands the shots of the named phase entry to
 * ShootBullet; the beam skill instead halts the path, runs a routine of its own and picks the next
 * path at its end. A fresh round of actions and the boss's defeat both pass through
 * OnActionsStopped, the one place that returns legs, mouth, glows and beams to rest together.
 * Anything new that a skill switches on therefore has to be switched off there too.
 */
#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_components.h"
#include "game/bosses/world/octopus/octopus.h"
#include "game/enemies/attached_effects.h"
#include "game/enemies/lasers/enemy_laser_reflect.h"
#include "game/fight/battle.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "kit/delay.h"

namespace korvane {
namespace {

// Waits in seconds, which add up within a skill: the first spit leaves at 0.5 + 0.5 = 1 s, the
// charged one at 0.5 + 1.5 = 2 s, the leg attack's shots at 0.5 s.
constexpr float kMouthUp = 0.5f, kMouthHold = 0.5f, kChargeHold = 1.5f, kLegLash = 0.5f;
constexpr float kBeamSeconds = 2.5f, kBeforeNextPath = 0.5f;
constexpr float kLegsRest = 0.4f, kMouthDown1 = 0.3f, kMouthDown2 = 0.5f;
constexpr float kBlinkSeconds = 1;

void Trigger(const Ref<Animator>& animator, std::string_view trigger) {
  if (animator) animator->SetTrigger(trigger);
}

// Forces a state at once instead of asking for a transition. The triggers are cleared first
// because one that is set but not yet consumed would pull the animator straight back out of the
// rest state.
void Rest(const Ref<Animator>& animator, std::initializer_list<std::string_view> triggers,
          std::string_view state) {
  if (!animator) return;
  for (const std::string_view trigger : triggers)
    animator->ResetTrigger(trigger);
  animator->Play(state);
}

}  // namespace

void BossDevilOctopusChangeAnim::Leg1Idle() {
  for (const Ref<Animator>& leg : {animLeg1Left, animLeg1Right})
    Rest(leg, {"isAttack1", "isAttack2", "isAttack3"}, "BossDevilOctopusLeg1_Idle");
}

void BossDevilOctopusChangeAnim::Leg2Idle() {
  for (const Ref<Animator>& leg : {animLeg2Left, animLeg2Right})
    Rest(leg, {"isAttack1", "isAttack2", "isAttack3"}, "BossDevilOctopusLeg2_Idle");
}

void BossDevilOctopusChangeAnim::MouthIdle() {
  Rest(animMouth, {"isAtk1_Up", "isAtk1_Hold", "isAtk2_Up", "isAtk2_Hold", "isAtk2_Down"},
       "BossDevilOctopusMouth_Idle");
}

void BossDevilOctopusChangeAnim::Leg2ChangeAnimAtk3() {
  Legs2("isAttack3");
  Delay(this, kLegsRest, [this] { Leg2ChangeAnimAtkToIdle(); });
}

// Sets no trigger of its own: the mouth keeps its present pose for 0.3 s and then goes idle,
// whereas the second attack has a lowering pose to play.
void BossDevilOctopusChangeAnim::MouthChangeAnimAtk1_Down() {
  Delay(this, kMouthDown1, [this] { MouthChangeAnimToIdle(); });
}

void BossDevilOctopusChangeAnim::MouthChangeAnimAtk2_Down() {
  Mouth("isAtk2_Down");
  Delay(this, kMouthDown2, [this] { MouthChangeAnimToIdle(); });
}

void BossDevilOctopusChangeAnim::MouthChangeAnimToIdle() {
  Mouth("isIdle");
  // The body is reset only on this path; MouthIdle leaves it alone.
  if (animBody) animBody->Play("Idle");
}

void BossDevilOctopusChangeAnim::Legs1(std::string_view trigger) {
  Trigger(animLeg1Left, trigger);
  Trigger(animLeg1Right, trigger);
}

void BossDevilOctopusChangeAnim::Legs2(std::string_view trigger) {
  Trigger(animLeg2Left, trigger);
  Trigger(animLeg2Right, trigger);
}

void BossDevilOctopusChangeAnim::Mouth(std::string_view trigger) {
  Trigger(animMouth, trigger);
}

void BossDevilOctopusChangeAnim::Describe(Schema<BossDevilOctopusChangeAnim>& s) {
  s.Base<Component>().Fields(FIELD(animBody).Required(), FIELD(animMouth).Required(),
                             FIELD(animLeg1Left).Required(), FIELD(animLeg1Right).Required(),
                             FIELD(animLeg2Left).Required(), FIELD(animLeg2Right).Required());
  s.Operations(OP(Leg1Idle), OP(Leg2Idle), OP(MouthIdle), OP(Leg1ChangeAnimAtk1), OP(Leg1ChangeAnimAtk2),
               OP(Leg1ChangeAnimAtk3), OP(Leg1ChangeAnimAtkToIdle), OP(Leg2ChangeAnimAtk1),
               OP(Leg2ChangeAnimAtk2), OP(Leg2ChangeAnimAtk3), OP(Leg2ChangeAnimAtkToIdle),
               OP(MouthChangeAnimAtk1_Up), OP(MouthChangeAnimAtk1_Hold), OP(MouthChangeAnimAtk1_Down),
               OP(MouthChangeAnimAtk2_Up), OP(MouthChangeAnimAtk2_Hold), OP(MouthChangeAnimAtk2_Down),
               OP(MouthChangeAnimToIdle));
}
REGISTER_COMPONENT(BossDevilOctopusChangeAnim);

BossDevilOctopusAction::BossDevilOctopusAction()
    : WorldBossAction({.test = {.inclusive = true}, .tellsOverrideEnd = true}) {}

void BossDevilOctopusAction::StartBossAction() {
  // Old routines end before the poses are reset, so that none of them can pose the boss again or
  // move it on afterwards.
  StopAllRoutines();
  OnActionsStopped();
  // In an assault neither the phase nor a path is chosen here; the base class call below runs in
  // both cases.
  if (!IsMode(Mode::BossAssault)) {
    GetNumberPhase();
    SetNextPath();
    bossDevilOctopusChangeAnim->Leg2ChangeAnimAtkToIdle();
  }
  WorldBossAction::StartBossAction();
}

void BossDevilOctopusAction::Skill1(std::string_view actionName) {
  const ActionInPhase* entry = GetActionInPhase(actionName);
  // The delayed steps carry their own copy of the guns, so they don't depend on the entry pointer
  // a second later. An unknown action name gives an empty list, and the mouth still moves.
  std::vector<BulletData> guns = entry ? entry->bulletData : std::vector<BulletData>{};
  bossDevilOctopusChangeAnim->MouthChangeAnimAtk1_Up();
  Delay(this, kMouthUp, [this, guns] {
    bossDevilOctopusChangeAnim->MouthChangeAnimAtk1_Hold();
    Delay(this, kMouthHold, [this, guns] { StartRoutine(ShootBullet(guns)); });
  });
}

void BossDevilOctopusAction::Skill2(std::string_view actionName) {
  // The glow is lit before the mouth rises and outlasts this method; OnActionsStopped puts it out.
  ShowEffect(fx_HoldSkill2);
  const ActionInPhase* entry = GetActionInPhase(actionName);
  std::vector<BulletData> guns = entry ? entry->bulletData : std::vector<BulletData>{};
  bossDevilOctopusChangeAnim->MouthChangeAnimAtk2_Up();
  Delay(this, kMouthUp, [this, guns] {
    bossDevilOctopusChangeAnim->MouthChangeAnimAtk2_Hold();
    Delay(this, kChargeHold, [this, guns] { StartRoutine(ShootBullet(guns)); });
  });
}

void BossDevilOctopusAction::Skill3(std::string_view actionName) {
  bossDevilOctopusChangeAnim->Leg1ChangeAnimAtk1();
  const ActionInPhase* entry = GetActionInPhase(actionName);
  std::vector<BulletData> guns = entry ? entry->bulletData : std::vector<BulletData>{};
  Delay(this, kLegLash, [this, guns] {
    bossDevilOctopusChangeAnim->Leg1ChangeAnimAtk2();
    StartRoutine(ShootBullet(guns));
  });
}

void BossDevilOctopusAction::Skill4(std::string_view actionName) {
  // The boss stands still while the beams burn; StartSkill4 sets it moving again through
  // SetNextPath.
  Pause();
  bossDevilOctopusChangeAnim->Leg2ChangeAnimAtk1();
  const ActionInPhase* entry = GetActionInPhase(actionName);
  if (entry) StartRoutine(StartSkill4(entry->dataExtra));
}

void BossDevilOctopusAction::Pause() {
  M_SplineMove()->Pause();
}

void BossDevilOctopusAction::Blink() {
  Tweens::Move(object, Vec3{0}, kBlinkSeconds);
}

// Takes the angles by value, so the list lives in the coroutine's own frame and not in the phase
// entry.
Routine BossDevilOctopusAction::StartSkill4(std::vector<int> angles) {
  // With no angles given it uses 60. Otherwise the index must stay below size(), so this relies on
  // the integer Range leaving out its upper bound.
  const int angle = angles.empty() ? 60 : angles.at(Random::Range(0, static_cast<int>(angles.size())));
  ShowEffect(fx_StartLeft);
  ShowEffect(fx_StartRight);
  // An angle of 60 gives -120 on the left and -60 on the right, each 30 away from -90, which makes
  // the beams mirror images.
  bossDevilOctopusLaserReflectLeft->Show(static_cast<float>(angle) - 180);
  bossDevilOctopusLaserReflectRight->Show(static_cast<float>(-angle));
  co_await Seconds(kBeamSeconds);
  HideLasers();
  bossDevilOctopusChangeAnim->Leg2ChangeAnimAtk3();
  // The legs are back at rest after 0.4 s, so this 0.5 s wait lets them finish before the boss
  // leaves, 3 s after the beams began.
  co_await Seconds(kBeforeNextPath);
  SetNextPath();
}

void BossDevilOctopusAction::HideLasers() {
  HideEffect(fx_StartLeft);
  HideEffect(fx_StartRight);
  for (const Ref<EnemyLaserReflect>& laser :
       {bossDevilOctopusLaserReflectLeft, bossDevilOctopusLaserReflectRight}) {
    // Called at the end of the beams as well as on every stop, so a beam may already be hidden;
    // such a beam is skipped.
    if (laser && laser->IsShowLaser()) laser->Hide();
  }
}

void BossDevilOctopusAction::OnActionsStopped() {
  bossDevilOctopusChangeAnim->Leg1Idle();
  bossDevilOctopusChangeAnim->Leg2Idle();
  bossDevilOctopusChangeAnim->MouthIdle();
  HideEffect(fx_HoldSkill2);
  HideLasers();
}

// Its beams and glows go out as it falls.
void BossDevilOctopusAction::OnDefeated() {
  StopAllRoutines();
  OnActionsStopped();
}

void BossDevilOctopusAction::Describe(Schema<BossDevilOctopusAction>& s) {
  // The beams and the animation component are used without null checks and so are required; the
  // three glows may be left unset.
  s.Base<WorldBossAction>().Fields(FIELD(bossDevilOctopusLaserReflectLeft).Required(),
                                   FIELD(bossDevilOctopusLaserReflectRight).Required(),
                                   FIELD(bossDevilOctopusChangeAnim).Required(), FIELD(fx_StartLeft),
                                   FIELD(fx_StartRight), FIELD(fx_HoldSkill2));
  s.Operations(OP(Skill1), OP(Skill2), OP(Skill3), OP(Skill4), OP(Pause), OP(Blink));
}
REGISTER_COMPONENT(BossDevilOctopusAction);

REGISTER_COMPONENT(BossDevilOctopusCollision);

void BossDevilOctopusBulletRotation::OnEnabled() {
  object->SetRotation(Quat{1, 0, 0, 0});
  // The two tweens are of different types, so they are cast to their common base to share one
  // loop. Restart makes a reused projectile begin its spin and growth afresh.
  for (TweenComponent* tween :
       {static_cast<TweenComponent*>(tweenScale.Get()), static_cast<TweenComponent*>(tweenRotation.Get())}) {
    if (!tween) continue;
    tween->SetEnabled(true);
    tween->Restart();
  }
  // With the default range the glows appear 1 to 2 s after enabling and the guns start half a
  // second later, at 1.5 to 2.5 s.
  Delay(this, Random::Range(timeMin, timeMax), [this] {
    ShowEffect(particleChild1);
    ShowEffect(particleChild2);
    Delay(this, 0.5f, [this] {
      for (const Ref<UbhShotCtrl>& gun : listGun) {
        if (gun) gun->StartShotRoutine();
      }
    });
  });
}

// Undoes what enabling began: tweens off, rotation back to identity, guns stopped, so the next use
// starts from the same state.
void BossDevilOctopusBulletRotation::OnDisabled() {
  if (tweenScale) tweenScale->SetEnabled(false);
  if (tweenRotation) tweenRotation->SetEnabled(false);
  object->SetRotation(Quat{1, 0, 0, 0});
  for (const Ref<UbhShotCtrl>& gun : listGun) {
    if (gun) gun->StopShotRoutine();
  }
}

void BossDevilOctopusBulletRotation::Describe(Schema<BossDevilOctopusBulletRotation>& s) {
  s.Base<Component>().Fields(FIELD(tweenRotation), FIELD(tweenScale), FIELD(listGun), FIELD(timeMin),
                             FIELD(timeMax), FIELD(particleChild1), FIELD(particleChild2));
}
REGISTER_COMPONENT(BossDevilOctopusBulletRotation);

}  // namespace korvane
