/*
 * Plays attacks as steps looked up by the enemy's ID. Attack picks a step, Perform sets its
 * animator trigger at once and, after the step's delay, hands its gun order to WorkGuns and its
 * follow-up to FollowUp, which may resume the path or start a further step. The guns come from a
 * copy of the list in the parent EnemyAction2017, so a change of guns there takes effect only when
 * Attack copies it again.
 */
#include "game/fight/enemy/enemy_change_animation.h"

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween_components.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/shots/ubh_shot_ctrl.h"

namespace korvane {
namespace {

// The short wait before ResumeSoon lets the enemy move on and before StrikeSoon goes to step 3.
constexpr float kSoon = 0.31f;
constexpr float kTestDelay = 2;
constexpr float kTestInterval = 6;
constexpr std::string_view kFly = "Enemy2Normal_Ruoi";
constexpr std::string_view kTestableKinds[] = {kFly,
                                               "Enemy1Elite_BoSungMay",
                                               "Enemy4Elite_BoTamNhiet",
                                               "Enemy2Elite_OcXoay",
                                               "Enemy5Elite_MuiTenXanh",
                                               "EnemyBigBug"};

}  // namespace

void EnemyChangeAnimation::ResetAnimator() {
  if (anim) anim->Rebind();
}

void EnemyChangeAnimation::ReplayState() {
  if (!anim) return Log::Debug("khong tim thay Enemy Animator");
  anim->Play(anim->CurrentState());
}

// Needs an Animator on this object, as do the two setters below; ResetAnimator and ReplayState can
// be called without one.
bool EnemyChangeAnimation::GetBoolAnim(std::string_view name) {
  return anim->GetBool(name);
}
void EnemyChangeAnimation::ChangeParameterAnimBoolTrue(std::string_view name) {
  anim->SetBool(name, true);
}
void EnemyChangeAnimation::ChangeParameterAnimBoolFalse(std::string_view name) {
  anim->SetBool(name, false);
}

void EnemyChangeAnimation::EnemyShootTest() {
  if (std::ranges::find(kTestableKinds, enemyActionIns->ID) == std::end(kTestableKinds)) return;
  // Attacks fall at about 2, 8 and 14 seconds after the call, since doOnStart makes the first one
  // without waiting an interval. pendingTest holds the opening delay, so EnemyStopShoot can call
  // it off.
  pendingTest = Delay(this, kTestDelay, [this] {
    DoActionEveryTime(this, kTestInterval, [this] { ChangeAnim_Atk_Step1(); }, {.doOnStart = true});
  });
}

void EnemyChangeAnimation::EnemyStopShoot() {
  if (enemyActionIns->ID != kFly) return;
  pendingTest.Dispose();
  WorkGuns(AttackStep::Guns::StopFirst);
}

void EnemyChangeAnimation::OnCreated() {
  anim = GetComponent<Animator>();
  // An EnemyAction2017 must be on this object or above it, as its gun list is read right away.
  enemyActionIns = object->GetComponentInParent<EnemyAction2017>();
  gunCtrlList = enemyActionIns->gunCtrlList;
}

void EnemyChangeAnimation::Attack(int step) {
  // Only enemies that switch guns need a fresh copy. Step 0 still works with the guns copied
  // before, and the later steps take up the newly chosen set.
  if (step > 0 && enemyActionIns->enemyChangeGunIns) gunCtrlList = enemyActionIns->gunCtrlList;
  // The stun is looked up at every step, so one that begins in mid-attack replaces the next step,
  // whichever it is.
  Perform(enemyActionIns->IsStunned() ? AttackStep{"isStun"} : AttackStepsOf(enemyActionIns->ID)[step]);
}

void EnemyChangeAnimation::Perform(const AttackStep& step) {
  if (anim && !step.trigger.empty()) anim->SetTrigger(step.trigger);
  // The step is captured by value because the stun step is a temporary, gone before the delay
  // ends.
  Delay(this, step.delay, [this, step] {
    WorkGuns(step.guns);
    FollowUp(step.then);
  });
}

// Orders for the first or second gun go by position in the list: with one gun StartSecond starts
// nothing, and an empty list makes every order do nothing.
void EnemyChangeAnimation::WorkGuns(AttackStep::Guns order) {
  using enum AttackStep::Guns;
  for (size_t i = 0; i < gunCtrlList.size(); ++i) {
    const bool starts =
        order == StartAll || (order == StartFirst && i == 0) || (order == StartSecond && i == 1);
    const bool stops = order == StopAll || (order == StopFirst && i == 0);
    if (starts) gunCtrlList[i]->StartShotRoutine();
    if (stops) gunCtrlList[i]->StopShotRoutine();
  }
}

void EnemyChangeAnimation::FollowUp(AttackStep::Then what) {
  using enum AttackStep::Then;
  switch (what) {
    case Nothing:
      break;
    case Resume:
      enemyActionIns->M_SplineMove()->Resume();
      break;
    case ResumeSoon:
      Delay(this, kSoon, [this] { FollowUp(Resume); });
      break;
    case StrikeSoon:
      Delay(this, kSoon, [this] { ChangeAnim_Atk_Step3(); });
      break;
    // Leads into the separate four-step chain that ChangeAnimBigBugStep1 opens, which Perform runs
    // without the stun test in Attack.
    case SecondAttack:
      ChangeAnimBigBugStep1();
      break;
    case Shake:
      if (tween_MuiTenXanh_Rung) tween_MuiTenXanh_Rung->Restart();
      break;
    case StopShaking:
      if (tween_MuiTenXanh_Rung) tween_MuiTenXanh_Rung->SetEnabled(false);
      // Puts the child back on its parent's origin, wherever the shaking had left it.
      object->SetLocalPosition({0, 0, 0});
      break;
    case Frenzy:
      if (fx_VirusCrazy) fx_VirusCrazy->Play();
      break;
    case CalmDown:
      if (fx_VirusCrazy) fx_VirusCrazy->Stop();
      break;
    case Announce:
      // A clan war's spiderlings fire without a wind-up that a report of the fight could see.
      if (!gunCtrlList.empty()) Log::Debug("{}Shoot", object->name);
      break;
  }
}

void EnemyChangeAnimation::Describe(Schema<EnemyChangeAnimation>& s) {
  s.Base<Component>().Fields(FIELD(tween_MuiTenXanh_Rung), FIELD(fx_VirusCrazy));
  s.Operations(OP(ChangeAnim_Atk_Step1), OP(ChangeAnim_Atk_Step2), OP(ChangeAnim_Atk_Step3),
               OP(ChangeAnim_Atk_To_Idle), OP(ChangeAnimBigBugStep1), OP(ChangeAnimBigBugStep2),
               OP(ChangeAnimBigBugStep3), OP(ChangeAnimBigBugIdle), OP(ChangeParameterAnimBoolTrue),
               OP(ChangeParameterAnimBoolFalse), OP(EnemyShootTest), OP(EnemyStopShoot));
}
REGISTER_COMPONENT(EnemyChangeAnimation);

}  // namespace korvane
