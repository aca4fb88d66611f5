/*
 * Drives the animations of the Hydra's heads and body, the attack loops of its two side heads, and
 * what happens when a head falls. BossHydraHeadCollision takes the hits and, on a break, silences
 * the head through BossHydraHead; in form 2 it brings the head back after a delay, otherwise it
 * tells the boss to move on. The left head fires its guns in a loop and the right one starts
 * crystal bombs. BossHydraAnimController joins both head animators and the body, starting a
 * transition and then forcing the idle states once it has had time to play.
 */
#include "engine/animation/animator.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween_components.h"
#include "game/bosses/world/hydra/hydra.h"
#include "game/bosses/world/hydra/hydra_weapons.h"
#include "game/fight/enemy/enemy_hp_bar.h"
#include "game/fight/main_scene.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kSettleSeconds = 0.75f;
constexpr float kHeadReturnSeconds = 4;
constexpr float kRearSeconds = 1;
constexpr int kHeadBombCrystals = 4;

}  // namespace

// Animation.

void BossHydraAnimHead::Trigger(std::string_view name) {
  if (animHead) animHead->SetTrigger(name);
}

void BossHydraAnimHead::Play(std::string_view state) {
  if (animHead) animHead->Play(state);
}

void BossHydraAnimHead::HeadChangeAnimToOverride() {
  Trigger("isOverride");
  Play("HeadOverride");
}

// Clears triggers that were set but not yet used up, so that an old one can't start a transition
// later.
void BossHydraAnimHead::AnimHeadResetAllTrigger() {
  if (!animHead) return;
  for (const std::string_view name : {"isHide", "isAttack2", "isAttack3", "isOverride"})
    animHead->ResetTrigger(name);
}

// "isOut" is a bool, not a trigger, so it holds until HeadChangeEndAnimOut clears it.
void BossHydraAnimHead::HeadChangeAnimOut() {
  Play("HeadIdle");
  if (animHead) animHead->SetBool("isOut", true);
}

void BossHydraAnimHead::HeadChangeEndAnimOut() {
  if (animHead) animHead->SetBool("isOut", false);
}

void BossHydraAnimHead::Describe(Schema<BossHydraAnimHead>& s) {
  s.Base<Component>().Fields(FIELD(animHead).Required(), FIELD(animBody));
  // The second and third steps of attacks 2 and 3 are extra names for the methods of attack 1;
  // just the first steps have a method each. Renaming an operation breaks the content that calls
  // it by name.
  s.Operations(OP(HeadChangeAnimAtk1_Atk1), OP(HeadChangeAnimAtk2_Atk1), OP(HeadChangeAnimAtk3_Atk1),
               OP(HeadChangeAnimAtk1_Atk2),
               MethodOperation<&BossHydraAnimHead::HeadChangeAnimAtk1_Atk2>("HeadChangeAnimAtk2_Atk2"),
               MethodOperation<&BossHydraAnimHead::HeadChangeAnimAtk1_Atk2>("HeadChangeAnimAtk3_Atk2"),
               OP(HeadChangeAnimAtk1_Atk3),
               MethodOperation<&BossHydraAnimHead::HeadChangeAnimAtk1_Atk3>("HeadChangeAnimAtk2_Atk3"),
               MethodOperation<&BossHydraAnimHead::HeadChangeAnimAtk1_Atk3>("HeadChangeAnimAtk3_Atk3"),
               OP(HeadChangeAnimAtkToIdle), OP(HeadChangeAnimGrowToIdle), OP(HeadChangeAnimHide),
               OP(HeadChangeAnimToOverride), OP(AnimHeadResetAllTrigger), OP(HeadChangeAnimOut),
               OP(HeadChangeEndAnimOut));
}
REGISTER_COMPONENT(BossHydraAnimHead);

void BossHydraAnimBody::BodyTransF1toF2() {
  animBody->SetTrigger("isTransF1toF2");
}
void BossHydraAnimBody::BodyTransF2toF3() {
  animBody->SetBool("isTransF2toF3", true);
}
// Clears the same bool that BodyTransF2toF3 sets, so the two must stay a pair.
void BossHydraAnimBody::BodyTransF3toF2() {
  animBody->SetBool("isTransF2toF3", false);
}
void BossHydraAnimBody::BodyChangeAnimAtk1() {
  animBody->SetTrigger("isAttack1");
}
void BossHydraAnimBody::BodyChangeAnimAtk2() {
  animBody->SetTrigger("isAttack2");
}
void BossHydraAnimBody::BodyChangeAnimAtk3() {
  animBody->SetTrigger("isAttack3");
}
void BossHydraAnimBody::ChangeAnimIdleForm3() {
  animBody->SetTrigger("isIdleF3");
}

// Jumps straight to the idle states without a transition. The heads are optional here, unlike in
// the controller's SettleForm2.
void BossHydraAnimBody::ResetAnimForm2() {
  animBody->Play("BodyForm2_Idle");
  if (animHeadLeft) animHeadLeft->Play("HeadIdle");
  if (animHeadRight) animHeadRight->Play("HeadIdle");
}

void BossHydraAnimBody::OnCreated() {
  if (!animBody) animBody = GetComponent<Animator>();
}

void BossHydraAnimBody::Describe(Schema<BossHydraAnimBody>& s) {
  s.Base<Component>().Fields(FIELD(animBody), FIELD(animHeadLeft), FIELD(animHeadRight));
  s.Operations(OP(BodyTransF1toF2), OP(BodyTransF2toF3), OP(BodyTransF3toF2), OP(BodyChangeAnimAtk1),
               OP(BodyChangeAnimAtk2), OP(BodyChangeAnimAtk3), OP(ChangeAnimIdleForm3), OP(ResetAnimForm2));
}
REGISTER_COMPONENT(BossHydraAnimBody);

void BossHydraAnimController::ChangeAnimF1toF2() {
  animBody->BodyTransF1toF2();
  GrowHeadsBack();
}

void BossHydraAnimController::ChangeAnimHeadShow() {
  GrowHeadsBack();
}

void BossHydraAnimController::ChangeAnimF3toF2() {
  if (bossHydraAction && bossHydraAction->bossHydraHeadAround) {
    const Ref<Object> ring = bossHydraAction->bossHydraHeadAround->object;
    // The ring is put away and turned back to zero, so that it is unrotated when it is next shown.
    ring->SetActive(false);
    ring->SetLocalRotation(kNoRotation);
  }
  animBody->BodyTransF3toF2();
  GrowHeadsBack();
}

void BossHydraAnimController::ChangeAnimF2toF3() {
  animBody->BodyTransF2toF3();
  Delay(this, kSettleSeconds, [this] { animBody->animBody->Play("BodyForm3_Idle"); });
}

// Acts on both heads even when only one has come back, since ActiveHead gets here through
// ChangeAnimHeadShow. After 0.75 s the idle states are forced, whatever the animators have reached
// by then.
void BossHydraAnimController::GrowHeadsBack() {
  animHeadLeft->HeadChangeAnimGrowToIdle();
  animHeadRight->HeadChangeAnimGrowToIdle();
  Delay(this, kSettleSeconds, [this] { SettleForm2(); });
}

void BossHydraAnimController::SettleForm2() {
  animBody->animBody->Play("BodyForm2_Idle");
  animHeadLeft->Play("HeadIdle");
  animHeadRight->Play("HeadIdle");
}

void BossHydraAnimController::Describe(Schema<BossHydraAnimController>& s) {
  s.Base<Component>().Fields(FIELD(animHeadLeft).Required(), FIELD(animHeadRight).Required(),
                             FIELD(animBody).Required(), FIELD(bossHydraAction));
  s.Operations(OP(ChangeAnimF1toF2), OP(ChangeAnimF2toF3), OP(ChangeAnimF3toF2), OP(ChangeAnimHeadShow));
}
REGISTER_COMPONENT(BossHydraAnimController);

// Heads.

bool BossHydraHead::IsAlive() const {
  return headAction && !headAction->IsBroken();
}

void BossHydraHead::Restore() {
  headAction->ResetData();
  ShowBar(true);
  SetHittable(true);
  isDead = false;
}

// Old routines stop first, so no earlier attack loop runs on beside a new one. maxHP is set before
// Restore so that ResetData already sees it, and zero or less becomes 1. Restore on its own does
// not call AllowLoop.
void BossHydraHead::Revive(int maxHP) {
  StopAllRoutines();
  headAction->maxHP = std::max(1, maxHP);
  Restore();
  AllowLoop();
}

// Switches the colliders on the hit part's own object; those on child objects are left as they
// are.
void BossHydraHead::SetHittable(bool hittable) const {
  for (const Ref<Collider> collider : headAction->object->GetComponents<Collider>())
    collider->SetEnabled(hittable);
}

void BossHydraHead::ShowBar(bool shown) const {
  // A bar that is put away shows no more hits, and goes at once: a fallen head has no hit points to show.
  const Ref<EnemyHPbar> bar = headAction->object->GetComponentInChildren<EnemyHPbar>(Inactive::Include);
  if (!bar) return;
  bar->useHpBar = shown;
  if (!shown) bar->Hide();
}

BossHydraAnimHead& BossHydraHead::Anim() const {
  return *(isLeft ? animController->animHeadLeft : animController->animHeadRight);
}

void BossHydraHead::OnCreated() {
  if (!bossObj) bossObj = object->GetComponentInParent<BossHydraAction>();
  if (!headAction) headAction = GetComponent<BossHydraHeadCollision>();
}

void BossHydraHead::Describe(Schema<BossHydraHead>& s) {
  s.Base<Component>().Fields(FIELD(bossObj), FIELD(animController).Required(), FIELD(headAction),
                             FIELD(isDead));
}

// Each call with the flag up starts another loop beside any that is running, so call it once per
// start. With the flag down it stops every routine of this head.
void BossHydraLeftHeadAction::CrystalShootLoop(float timeLoop) {
  if (isShootLoop) {
    StartRoutine(ShootLoop(timeLoop));
  } else {
    StopAllRoutines();
  }
}

Routine BossHydraLeftHeadAction::ShootLoop(float timeLoop) {
  while (isShootLoop) {
    Anim().HeadChangeAnimAtk2_Atk1();
    co_await Seconds(kRearSeconds);
    // The loop may have been stopped during the 1 s wind-up, and then the volley must not be
    // fired.
    if (!isShootLoop) break;
    for (const Ref<UbhShotCtrl> shot : gun)
      shot->StartShotRoutine();
    // The wind-up adds to the pause: with a timeLoop of 3, volleys come 4 s apart, the first after
    // 1 s.
    co_await Seconds(timeLoop);
  }
  StopAllRoutines();
}

void BossHydraLeftHeadAction::OnStarted() {
  isShootLoop = true;
}

void BossHydraLeftHeadAction::Describe(Schema<BossHydraLeftHeadAction>& s) {
  s.Base<BossHydraHead>().Fields(FIELD(gun), FIELD(isShootLoop));
  s.Operations(OP(CrystalShootLoop));
}
REGISTER_COMPONENT(BossHydraLeftHeadAction);

void BossHydraRightHeadAction::BombCrystalLoop(float timeLoop) {
  if (isLoop) StartRoutine(BombLoop(timeLoop));
}

Routine BossHydraRightHeadAction::BombLoop(float timeLoop) {
  while (isLoop) {
    // The bomb is started and not awaited, so timeLoop alone is the period. Four crystals take
    // about 0.42 + 0.6 + 2 + 0.42 = 3.44 s before the laser even starts, and a shorter timeLoop
    // would move pooled crystals that the previous bomb still uses.
    StartRoutine(BombCrystal_Step1({.count = kHeadBombCrystals,
                                    .pool = listBossHydraDiamond,
                                    .prefab = bossHydraDiamondPrefab,
                                    .minX = minX,
                                    .maxX = maxX,
                                    .minY = minY,
                                    .maxY = maxY,
                                    .head = Ref<BossHydraRightHeadAction>(this),
                                    .boss = bossObj}));
    co_await Seconds(timeLoop);
  }
}

// The bomb's limits are read from the screen anchors once, here, so the loop must not start
// earlier. Crystals are placed on either side of x = 0, which should lie between minX and maxX.
void BossHydraRightHeadAction::OnStarted() {
  isLoop = true;
  minX = ScreenAnchor(&MainScene::posAnchorLeft).x;
  maxX = ScreenAnchor(&MainScene::posAnchorRight).x;
  minY = ScreenAnchor(&MainScene::posAnchorBottom).y;
  maxY = ScreenAnchor(&MainScene::posAnchorTop).y;
}

void BossHydraRightHeadAction::Describe(Schema<BossHydraRightHeadAction>& s) {
  s.Base<BossHydraHead>().Fields(FIELD(bossHydraBombLaserController).Required(),
                                 FIELD(bossHydraDiamondPrefab).Required(), FIELD(fx_RightHead),
                                 FIELD(fx_Start), FIELD(isLoop));
  s.Operations(OP(BombCrystalLoop));
}
REGISTER_COMPONENT(BossHydraRightHeadAction);

// A head's hits.

void BossHydraHeadCollision::Break() {
  Pool_EffectDie();
  head->Anim().HeadChangeAnimOut();
  head->SetHittable(false);
  head->StopLoop();
  head->ShowBar(false);
  const Ref<BossHydraAction> boss = head->bossObj;
  if (boss && boss->isForm2) {
    head->isDead = true;
    Delay(this, kHeadReturnSeconds, [this] { ActiveHead(); });
  } else if (boss) {
    boss->StartActionFrom2();
  }
  onBroken.Raise();
}

// A head that an override left dead falls again at its next hit, and so comes back once more.
void BossHydraHeadCollision::TakeDamage(int damage, bool fromServer) {
  if (!IsBroken()) return DamageablePart::TakeDamage(damage, fromServer);
  Break();
  // Named explicitly to pass over DamageablePart's own handling, as Break has already been called
  // here.
  EnemyCollisionBase::TakeDamage(damage, fromServer);
}

void BossHydraHeadCollision::ActiveHead() {
  const Ref<BossHydraAction> boss = head->bossObj;
  // Checked when the delay ends, because an override or bossFx may have begun in those 4 s. The
  // head then stays down with isDead set.
  if (!boss || boss->isOverride || boss->bossFx) return;
  // Restore comes first, so the head has its hit points, bar and colliders back before it grows
  // in. It does not restart the attack loop.
  head->Restore();
  head->animController->ChangeAnimHeadShow();
}

void BossHydraHeadCollision::OnStarted() {
  if (!head) head = GetComponent<BossHydraHead>();
}

void BossHydraHeadCollision::Describe(Schema<BossHydraHeadCollision>& s) {
  s.Base<DamageablePart>().Fields(FIELD(head));
  s.Operations(OP(ActiveHead));
}
REGISTER_COMPONENT(BossHydraHeadCollision);
// Both side names create the same class; which side it serves comes from `head` and its isLeft.
REGISTER_COMPONENT_AS("BossHydraHeadLeftCollision", BossHydraHeadCollision);
REGISTER_COMPONENT_AS("BossHydraHeadRightCollision", BossHydraHeadCollision);

// The ring.

void BossHydraHeadAround::StartAround() {
  if (!tweenRotation) return;
  tweenRotation->SetEnabled(true);
  tweenRotation->Restart();
}

// Taken by value because the coroutine can outlive the caller's list; the copy is then moved on.
Routine BossHydraHeadAround::Shoot(std::vector<BulletData> bulletData) {
  co_await ShootBullet(std::move(bulletData));
}

void BossHydraHeadAround::Describe(Schema<BossHydraHeadAround>& s) {
  s.Base<Component>().Fields(FIELD(bossHydraAction), FIELD(tweenRotation));
  s.Operations(OP(StartAround));
}
REGISTER_COMPONENT(BossHydraHeadAround);

}  // namespace korvane
