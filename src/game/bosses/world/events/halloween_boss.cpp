/*
 * Runs a timed boss fight in which damage leads to keys, keys open locks, and locks decide the
 * phase. The collision component takes hits and counts down; at zero hit points it sets isStun and
 * calls BossStun, which drops keys. A key that touches a lock element flies to it and calls
 * DeActiveElement, and a lock with none left switches itself off and calls StartBossAction. That
 * asks GetNumberPhase, which reads the phase from which lock objects are still active and calls
 * GoOutMap when neither is. isStun and isLeaving gate the attacks, so they are set before the work
 * that depends on them.
 */
#include "game/bosses/world/events/halloween_boss.h"

#include <ranges>

#include "core/sound/sound_manager.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/collision/body.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/path/path.h"
#include "engine/path/path_mover.h"
#include "engine/pool/pool.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/shot/bullet.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_components.h"
#include "game/bosses/world/events/summer_boss.h"
#include "game/bosses/world/world_boss_action.h"
#include "game/fight/battle.h"
#include "game/fight/bullets/bullet_player_value.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/enemy/enemy_hp_bar.h"
#include "game/fight/items/enemy_drop_item.h"
#include "game/fight/main_scene.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/level/enemy/enemy_collision.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr int kFightSeconds = 90;
constexpr float kLockAfterSeconds = 1;
constexpr float kLockGrowSeconds = 0.75f;
constexpr float kKeyFlightSeconds = 0.75f;
constexpr float kOverrideMoveSeconds = 0.75f;
constexpr float kExitSpeed = 5;
constexpr float kEdgeRoom = 0.5f;
// Direction and base strength of the keys' fall, scaled by speedDrop where it is used. With the
// default 1.2, StartDrop applies 1.5 * 1.2 = 1.8 downwards and the first fall 1.5 * 1.2 * 1.2 =
// 2.16.
constexpr Vec2 kFall{0, -1.5f};

}  // namespace

// Animated parts.

void BossEventHalloweenChangeAnim::AnimFaceIdle() {
  if (!animFace) return;
  // Face() clears this flag before it fires a mood trigger, so returning to idle has to set it
  // again as well as play the state.
  animFace->SetBool("isIdle", true);
  animFace->Play("FaceBossHalloween_Idle");
}

void BossEventHalloweenChangeAnim::AnimHand1_Idle() {
  // On this hand isIdle is a trigger, while on the face and the second hand it is a bool; the
  // calls are not interchangeable.
  Trigger(animHand1, "isIdle");
  Play(animHand1, "Hand1BossHalloween_Idle");
}

void BossEventHalloweenChangeAnim::AnimHand2_Atk2() {
  // Unlike the first attack, this one clears the idle flag, which stays off until AnimHand2_Idle
  // sets it, from BossStartMove or at a stun.
  if (animHand2) animHand2->SetBool("isIdle", false);
  Trigger(animHand2, "isAttack2");
}

void BossEventHalloweenChangeAnim::AnimHand2_Idle() {
  if (animHand2) animHand2->SetBool("isIdle", true);
  Play(animHand2, "Hand2BossHalloween_Idle");
}

void BossEventHalloweenChangeAnim::Play(Ref<Animator> animator, std::string_view state) {
  if (animator) animator->Play(state);
}

void BossEventHalloweenChangeAnim::Trigger(Ref<Animator> animator, std::string_view trigger) {
  if (animator) animator->SetTrigger(trigger);
}

void BossEventHalloweenChangeAnim::Face(std::string_view trigger) {
  if (!animFace) return;
  animFace->SetBool("isIdle", false);
  animFace->SetTrigger(trigger);
}

void BossEventHalloweenChangeAnim::Describe(Schema<BossEventHalloweenChangeAnim>& s) {
  s.Base<Component>().Fields(FIELD(animAvatar).Required(), FIELD(animFace).Required(),
                             FIELD(animHand1).Required(), FIELD(animHand2).Required());
  s.Operations(OP(AnimAvatarIdle), OP(AnimFaceIdle), OP(AnimFaceSad), OP(AnimFaceHappy), OP(AnimFaceStun),
               OP(AnimFaceAngry), OP(AnimHand1_Atk1), OP(AnimHand1_Idle), OP(AnimHand2_Atk1),
               OP(AnimHand2_Atk2), OP(AnimHand2_Idle));
}
REGISTER_COMPONENT(BossEventHalloweenChangeAnim);

// Weapons.

void BossEventHalloweenGunTrickOrTreat::ShootBullet() {
  if (ubhShotCtrl) ubhShotCtrl->StartShotRoutine();
}

void BossEventHalloweenGunTrickOrTreat::BossStartMove() {
  Delay(this, 0.5f, [this] {
    // Both links are tested when the delay ends, not when it starts, since either may have gone in
    // the half second between.
    if (bossEventHalloweenAction && bossEventHalloweenAction->bossEventHalloweenChangeAnim)
      bossEventHalloweenAction->bossEventHalloweenChangeAnim->AnimHand2_Idle();
  });
}

void BossEventHalloweenGunTrickOrTreat::Describe(Schema<BossEventHalloweenGunTrickOrTreat>& s) {
  s.Base<Component>().Fields(FIELD(ubhShotCtrl), FIELD(bossEventHalloweenAction));
  s.Operations(OP(ShootBullet), OP(BossStartMove));
}
REGISTER_COMPONENT(BossEventHalloweenGunTrickOrTreat);

void HalloweenBulletBomb::OnEnabled() {
  if (!tweenScale) tweenScale = GetComponent<ScaleTween>();
  // Undoes what the last burst left behind, sprite hidden and particles shown, so that a reused
  // bullet starts as a bomb again.
  if (spr) spr->object->SetActive(true);
  if (particleSystem) particleSystem->object->SetActive(false);
  if (tweenScale) tweenScale->Restart();
  CreateEffect();
}

void HalloweenBulletBomb::OnDisabled() {
  if (particleSystem) particleSystem->object->SetActive(false);
}

void HalloweenBulletBomb::CreateEffect() {
  // The burst comes after a random wait and the object goes 2 seconds later. With the default 1.5
  // to 2 seconds, it lasts 3.5 to 4 seconds in all.
  Delay(this, Random::Range(timeMin, timeMax), [this] {
    if (spr) spr->object->SetActive(false);
    if (particleSystem) {
      particleSystem->object->SetActive(true);
      particleSystem->Play();
    }
    if (tweenScale) tweenScale->SetEnabled(false);
    // An object with a Bullet component is given back through ReleaseOn; one without is just
    // switched off.
    Delay(this, 2, [this] { GetComponent<Bullet>() ? Bullet::ReleaseOn(object) : object->SetActive(false); });
  });
}

void HalloweenBulletBomb::Describe(Schema<HalloweenBulletBomb>& s) {
  s.Base<Component>().Fields(FIELD(particleSystem), FIELD(spr), FIELD(timeMin), FIELD(timeMax),
                             FIELD(tweenScale));
  s.Check([](HalloweenBulletBomb& bomb) {
    // Equal bounds pass, which gives a fixed fuse; reversed ones are refused because they go
    // straight into Random::Range.
    if (bomb.timeMin > bomb.timeMax) throw std::runtime_error("timeMin must not pass timeMax");
  });
}
REGISTER_COMPONENT(HalloweenBulletBomb);

// Locks.

void BossEventHalloweenCircleLockController::OnEnabled() {
  if (!enemyDropItem) enemyDropItem = GetComponent<EnemyDropItem>();
  if (!tweenScale) tweenScale = GetComponent<ScaleTween>();
  // Each time the lock is enabled it starts closed: the gift can be given again, and the elements
  // that keys had switched off are turned back on below.
  giftGiven = false;
  Grow(0, fullScale);
  for (const Ref<Object> element : listLockElement)
    if (element && !element->IsActiveSelf()) element->SetActive(true);
}

void BossEventHalloweenCircleLockController::OnStarted() {
  if (!enemyDropItem) enemyDropItem = GetComponent<EnemyDropItem>();
}

void BossEventHalloweenCircleLockController::Grow(float from, float to) {
  // Without a tween the lock jumps straight to its final size. Both directions come through here:
  // 0 to fullScale on appearing, fullScale to 0 on leaving.
  if (!tweenScale) {
    object->SetLocalScale(Vec3{to});
    return;
  }
  tweenScale->from = Vec3{from};
  tweenScale->to = Vec3{to};
  tweenScale->duration = kLockGrowSeconds;
  tweenScale->Restart();
}

void BossEventHalloweenCircleLockController::DeActiveElement() {
  // Turns off the first active element in list order, whichever one the key touched. If the key
  // hits the third while all are on, the first goes out and two are left.
  const auto open =
      std::ranges::find_if(listLockElement, [](Ref<Object> e) { return e && e->IsActiveSelf(); });
  if (open != listLockElement.end()) (*open)->SetActive(false);
  CheckDropGift();
}

int BossEventHalloweenCircleLockController::ElementsLeft() const {
  // Just the first three entries count, so a fourth would not hold the lock closed. Null entries
  // count as opened, and an empty list gives 0.
  return static_cast<int>(std::ranges::count_if(listLockElement | std::views::take(3),
                                                [](Ref<Object> e) { return e && e->IsActiveSelf(); }));
}

void BossEventHalloweenCircleLockController::CheckDropGift() {
  if (ElementsLeft() == 0) DropGift();
}

// A key that was already on its way when the lock opened finds nothing more to give.
void BossEventHalloweenCircleLockController::DropGift() {
  // exchange sets the flag while reading it, so a second call stops here even if it arrives while
  // the first is still running. OnEnabled clears it again.
  if (std::exchange(giftGiven, true)) return;
  Log::Debug("The Halloween boss's {} opens", object->name);
  // GetNumberPhase sets phase itself while a lock is closed, but not once both are open. So the
  // first lock takes it from 0 to 1, and for the second this step alone moves it to 2.
  if (bossEventHalloweenAction) ++bossEventHalloweenAction->phase;
  if (enemyDropItem) enemyDropItem->Drop();
  // Must come before StartBossAction: GetNumberPhase treats an active lock as closed, so it would
  // still count this one and give the old phase.
  object->SetActive(false);
  if (bossEventHalloweenAction) bossEventHalloweenAction->StartBossAction();
}

void BossEventHalloweenCircleLockController::DeActiveWhenBossGoOutMap() {
  // A lock that has been opened is already inactive and has nothing to shrink.
  if (!object->IsActiveSelf()) return;
  Grow(fullScale, 0);
  // Waits exactly as long as the shrinking tween runs, so the lock is switched off once it has
  // reached size 0.
  Delay(this, kLockGrowSeconds, [this] { object->SetActive(false); });
}

void BossEventHalloweenCircleLockController::Pool_EffectBomb() {
  EffectList::Play(&EffectList::enemyDie, object->Position());
}

void BossEventHalloweenCircleLockController::Describe(Schema<BossEventHalloweenCircleLockController>& s) {
  s.Base<Component>().Fields(FIELD(listLockElement).Required(), FIELD(bossEventHalloweenAction),
                             FIELD(enemyDropItem), FIELD(tweenScale), FIELD(fullScale));
  s.Operations(OP(DeActiveElement), OP(CheckDropGift), OP(DeActiveWhenBossGoOutMap), OP(Pool_EffectBomb));
}
REGISTER_COMPONENT(BossEventHalloweenCircleLockController);

// Keys.

void BossEventHalloweenKeyItem::OnCreated() {
  if (!rigid) rigid = GetComponent<Body>();
  if (!circleCollider2D) circleCollider2D = GetComponent<Collider>();
}

void BossEventHalloweenKeyItem::OnEnabled() {
  // Keys are reused from a pool, so each appearance resets what the last one changed. Until
  // isStart is set, OnFrame keeps the key on the screen but does not bounce it.
  isStart = false;
  speedTemp = speed;
  speedDropTemp = speedDrop;
  // True once the key has touched a lock element. It keeps a second element from claiming the key
  // and Bounce from turning its collider back on.
  isCollider = false;
  if (rigid) rigid->SetEnabled(true);
  // With the collider off, neither shots nor lock elements reach OnTriggerEnter.
  if (circleCollider2D) circleCollider2D->SetEnabled(false);
  Delay(this, 0.35f, [this] { isStart = true; });
  Delay(this, 1, [this] {
    if (circleCollider2D) circleCollider2D->SetEnabled(true);
  });
  StartRoutine(StartDropFirst());
}

void BossEventHalloweenKeyItem::OnDisabled() {
  isCollider = false;
  // Ends a flight to a lock that is still under way, so that its completion does not act on the
  // key's next appearance.
  Tweens::Kill(object);
}

Routine BossEventHalloweenKeyItem::StartDropFirst() {
  if (rigid) rigid->AddForce(kFall * speedDrop * 1.2f);
  isDrop = true;
  speedTemp = speed;
  speedDropTemp = speedDrop;
  while (true) {
    co_await Seconds(1);
    // The push comes before the test of isDrop, so a key hit during the wait gets one more push
    // down before this loop can end.
    Push(kFall * speedDrop * 1.2f);
    if (!isDrop) co_return;
  }
}

Routine BossEventHalloweenKeyItem::StartDrop() {
  isDrop = true;
  // A key that goes a second without a hit loses the extra strength that earlier hits built up in
  // speedTemp.
  speedTemp = speed;
  speedDropTemp = speedDrop;
  while (true) {
    // The wait comes first. Added to the second in FallAgain, the first downward force arrives 2.5
    // seconds after the last hit.
    co_await Seconds(1.5f);
    if (rigid) rigid->AddForce(kFall * speedDrop);
    if (!isDrop) co_return;
  }
}

Routine BossEventHalloweenKeyItem::FallAgain() {
  co_await Seconds(1);
  StartRoutine("Drop", StartDrop());
}

void BossEventHalloweenKeyItem::Push(Vec2 impulse) {
  // The body is disabled while the key flies into a lock, and a push is dropped then.
  if (rigid && rigid->IsEnabled()) rigid->AddImpulse(impulse);
}

void BossEventHalloweenKeyItem::OnFrame() {
  const float left = ScreenAnchor(&MainScene::posAnchorLeft).x;
  const float right = ScreenAnchor(&MainScene::posAnchorRight).x;
  Vec3 at = object->Position();
  // The clamp runs every frame, even before isStart, so the key cannot leave by the sides whatever
  // its speed.
  at.x = std::clamp(at.x, left, right);
  object->SetPosition(at);
  if (rigid) lastFrameVelocity = rigid->velocity;
  if (!isStart) return;
  // Each normal points back into the screen. With anchors at -3 and 3, the key bounces from 2.5
  // outwards on the right and from -2.5 on the left.
  if (at.x >= right - kEdgeRoom) Bounce({-1, 0});
  if (at.x <= left + kEdgeRoom) Bounce({1, 0});
}

void BossEventHalloweenKeyItem::Bounce(Vec2 normal) {
  if (circleCollider2D) circleCollider2D->SetEnabled(false);
  // Reflects only a key that is still heading for the edge. Velocity (2, -1) against normal (-1,
  // 0) has a dot product of -2 and becomes (-2, -1); next frame the product is positive and it is
  // left alone. Without the test, a key still inside the edge band would be turned outwards again.
  if (rigid && glm::dot(rigid->velocity, normal) < 0) rigid->velocity = glm::reflect(rigid->velocity, normal);
  // dir points from the key to the last shot, so its opposite is the way that shot pushed. A zero
  // vector cannot be normalised, hence the upward default.
  const Vec2 away = glm::length(dir) > 0 ? -glm::normalize(dir) : Vec2{0, 1};
  Push(glm::reflect(away, normal) * speed * knock);
  Delay(this, 0.5f, [this] {
    // A key that has met a lock element in the meantime keeps its collider off.
    if (circleCollider2D && !isCollider) circleCollider2D->SetEnabled(true);
  });
}

// Above the screen it comes back down.
void BossEventHalloweenKeyItem::OnInvisible() {
  if (!rigid || !object->IsActiveInScene()) return;
  // The upward speed is cleared first, otherwise it would eat up part or all of the push down.
  rigid->velocity = Vec2{0};
  Push(kFall * speedDrop * 1.2f);
}

void BossEventHalloweenKeyItem::OnTriggerEnter(Collider& other) {
  if (other.HasTag("PlayerBullet")) {
    // Each hit adds one frame's duration, so strength builds slowly under steady fire. At 60
    // frames a second a hit takes it from 6 to about 6.017, and it stops at speedMax.
    speedTemp = std::clamp(speedTemp + Time::Delta(), speed, speedMax);
    isDrop = false;
    StopRoutine("Drop");
    // Falling speed is cancelled so the shot's push counts in full; upward speed is kept, so that
    // hits add up.
    if (rigid && rigid->velocity.y < 0) rigid->velocity = Vec2{0};
    dir = other.object->Position2D() - object->Position2D();
    // Pushes directly away from the shot. One from straight below at strength 6 gives 6 * 0.12 =
    // 0.72 upwards, and 1.2 at the maximum of 10.
    Push((glm::length(dir) > 0 ? -glm::normalize(dir) : Vec2{0, 1}) * speedTemp * knock);
    HitValue::Pool_EffectTriggerBullet(other.object);
    if (const Ref<HitValue> shot = other.object->GetComponent<HitValue>()) shot->Despawn();
    // The fall starts again a second after the last hit.
    StopRoutine("FallAgain");
    // The earlier timer was stopped first, so one is pending at a time. Hits at 0 and 0.6 seconds
    // bring the fall back at 1.6, not at 1.
    StartRoutine("FallAgain", FallAgain());
  } else if (other.HasTag("BossEventBox") && !isCollider) {
    isCollider = true;
    FlyInto(other.object);
  } else if (other.HasTag(Tags::kDeadZone)) {
    object->SetActive(false);
  }
}

void BossEventHalloweenKeyItem::FlyInto(Ref<Object> element) {
  // The lock is found through the element's direct parent, so the controller has to sit on that
  // object. The key flies to the element it touched, but the lock picks which one goes out.
  const Ref<Object> parent = element->Parent();
  const Ref<BossEventHalloweenCircleLockController> lock =
      parent ? parent->GetComponent<BossEventHalloweenCircleLockController>() : nullptr;
  if (!lock) return;
  // The falling routines and the body both stop here, because either would pull the key off the
  // tween's course.
  StopAllRoutines();
  if (rigid) {
    rigid->velocity = Vec2{0};
    rigid->SetEnabled(false);
  }
  Tweens::Move(object, element->Position(), kKeyFlightSeconds).OnComplete(this, [this, lock] {
    // The key may have been switched off during the flight, for instance by GoOutMap, and must not
    // open anything then.
    if (!object->IsActiveSelf()) return;
    if (lock) {
      lock->Pool_EffectBomb();
      // If this opens the last lock, the call runs through DropGift and StartBossAction as far as
      // GoOutMap before it returns here.
      lock->DeActiveElement();
    }
    object->SetActive(false);
  });
}

void BossEventHalloweenKeyItem::Describe(Schema<BossEventHalloweenKeyItem>& s) {
  s.Base<Component>().Fields(FIELD(rigid), FIELD(speed), FIELD(speedMax), FIELD(speedDrop),
                             FIELD(speedDropMax), FIELD(knock), FIELD(circleCollider2D));
}
REGISTER_COMPONENT(BossEventHalloweenKeyItem);

// The boss.

int BossEventHalloweenAction::GetNumberPhase() {
  // The locks are made a second after the boss appears; a restart in that second must not find none.
  MakeLocks();
  const auto open = [](Ref<BossEventHalloweenCircleLockController> lock) {
    return lock && lock->object->IsActiveSelf();
  };
  const bool left = open(bossEventHalloweenCircleLockControllerLeft);
  const bool right = open(bossEventHalloweenCircleLockControllerRight);
  // One closed lock gives phase 1, whichever side it is on.
  if (left || right) return phase = left && right ? 0 : 1;
  // GoOutMap sets isLeaving, so the exit starts once however often the phase is asked for
  // afterwards.
  if (isLeaving) return 2;
  bossEventHalloweenChangeAnim->AnimAvatarIdle();
  bossEventHalloweenChangeAnim->AnimFaceSad();
  GoOutMap();
  return 2;
}

void BossEventHalloweenAction::StartBossAction() {
  // Stops the action list in progress, so that the new phase's list does not run beside it.
  StopAllRoutines();
  const int p = GetNumberPhase();
  // By now GetNumberPhase has already sent the boss on its way, so there is no list to start.
  if (p == 2) return;
  if (!isStun) return StartList(p);
  // A lock opened during the stun: it comes round a little later, in the new phase.
  Delay(this, timeStun + 1, [this, p] {
    // With timeStun at 5 this runs 6 seconds after the lock opened, counted from then and not from
    // the start of the stun. It restores the boss much as BossStopStun does, but picks the list by
    // p, the phase found when the lock opened.
    isStun = false;
    SetBodyHittable(true);
    SetNextPath();
    currentHP = maxHP;
    ShowHitPoints();
    StartList(p);
  });
}

void BossEventHalloweenAction::StartList(int phaseNumber) {
  // When the clock ends the fight, the locks stay active while they shrink, so the phase can still
  // read 0 or 1; isLeaving is what stops a new list then.
  if (phaseNumber == 2 || isLeaving) return;
  // A phase with an empty override list goes straight to its normal actions.
  const bool overrides = !phaseData.at(phaseNumber).listActionOverride.actionInOverride.empty();
  StartRoutine(overrides ? StartOverrideAction() : StartNormalAction());
}

void BossEventHalloweenAction::OnNormalActionStart() {
  bossEventHalloweenChangeAnim->AnimFaceIdle();
  bossEventHalloweenChangeAnim->AnimAvatarIdle();
}

Routine BossEventHalloweenAction::PrepareOverride() {
  bossEventHalloweenChangeAnim->AnimFaceAngry();
  bossEventHalloweenChangeAnim->AnimAvatarIdle();
  // There is nothing to wait for: the co_return makes this a coroutine that ends as soon as the
  // face has changed.
  co_return;
}

void BossEventHalloweenAction::BossStun() {
  StopAllRoutines();
  bossEventHalloweenChangeAnim->AnimFaceStun();
  bossEventHalloweenChangeAnim->AnimAvatarIdle();
  bossEventHalloweenChangeAnim->AnimHand1_Idle();
  bossEventHalloweenChangeAnim->AnimHand2_Idle();
  // Shots pass through the stunned boss and can go on to the keys below it.
  SetBodyHittable(false);
  M_SplineMove()->Pause();
  // Reads isStun, which TakeDamage sets before calling here; otherwise a single key would drop in
  // the middle instead of numberKeyDrop keys to the sides.
  DropKey();
  Delay(
      this, timeStun,
      [this] {
        // Cleared before the boss resumes, because the shooting actions refuse to run while it is
        // set.
        isStun = false;
        BossStopStun();
      },
      TimeKind::Real);
}

void BossEventHalloweenAction::BossStopStun() {
  // A refill takes the place of death: each recovery starts a full bar that can be emptied for
  // more keys.
  currentHP = maxHP;
  ShowHitPoints();
  SetBodyHittable(true);
  SetNextPath();
  bossEventHalloweenChangeAnim->AnimFaceIdle();
  bossEventHalloweenChangeAnim->AnimAvatarIdle();
  StartRoutine(StartNormalAction());
}

void BossEventHalloweenAction::GoOutMap() {
  // Set first, so that attacks, overrides and new lists are refused from here on.
  isLeaving = true;
  // A stun or an override may have left the collider off.
  SetBodyHittable(true);
  currentHP = maxHP;
  ShowBossEventClock(-1);
  StopAllRoutines();
  // Cuts off an override's move that is still running, which would otherwise pull against the exit
  // path and then fire its gun.
  Tweens::Kill(object);
  // Inactive keys have already left the field; the live ones are handed back to the pool they were
  // spawned from.
  for (const Ref<Object> key : keys)
    if (key && key->IsActiveSelf()) Pool::Named("ExplosionPool").Despawn(key);
  keys.clear();
  const Ref<PathMover> mover = M_SplineMove();
  mover->Stop();
  mover->moveToPath = true;
  mover->speed = kExitSpeed;
  bossEventHalloweenChangeAnim->AnimFaceHappy();
  bossEventHalloweenChangeAnim->AnimAvatarIdle();
  for (const Ref<BossEventHalloweenCircleLockController> lock :
       {bossEventHalloweenCircleLockControllerRight, bossEventHalloweenCircleLockControllerLeft})
    if (lock) lock->DeActiveWhenBossGoOutMap();
  if (const Ref<Path> path = pathGoOutMap.GetComponent<Path>()) mover->SetPath(path);
}

void BossEventHalloweenAction::ShootFireGhost() {
  if (isStun || isLeaving) return;
  bossEventHalloweenChangeAnim->AnimHand1_Atk1();
  // The hand's swing starts at once and the gun follows 0.75 seconds later.
  Delay(this, 0.75f, [this] { ShootGunInAction("ShootFireGhost"); });
}

void BossEventHalloweenAction::ShootFireBumkin() {
  if (isStun || isLeaving) return;
  bossEventHalloweenChangeAnim->AnimHand2_Atk1();
  Delay(this, 0.75f, [this] { ShootGunInAction("ShootFireBumkin"); });
}

void BossEventHalloweenAction::ShootTrickOrTreat() {
  if (isStun || isLeaving) return;
  bossEventHalloweenChangeAnim->AnimHand2_Atk2();
  Delay(this, 0.5f, [this] {
    // Two volleys follow the swing: this gun at 0.5 seconds and the one at the top of the screen
    // at 1.5.
    if (gunShootUp) gunShootUp->StartShotRoutine();
    Delay(this, 1, [this] {
      if (const Ref<BossEventHalloweenGunTrickOrTreat> gun = MakeGun(gunTrickOrTreat, gunTrickOrTreatPrefab))
        gun->ShootBullet();
    });
  });
}

// The move is a tween: a restart meanwhile does not stop it, and it still fires and reports at its end.
void BossEventHalloweenAction::Override() {
  if (isLeaving) return;
  // Counts the overrides done in the current round; CheckEndOverride compares it with the list's
  // length and resets it.
  ++dem;
  M_SplineMove()->Pause();
  SetBodyHittable(false);
  // Made before the move, so the gun already stands at the top when the boss arrives and fires it.
  MakeGun(gunTrickOrTreatOverride, gunTrickOrTreatOverridePrefab);
  Tweens::Move(object, overrideStage, kOverrideMoveSeconds).OnComplete(this, [this] {
    if (gunTrickOrTreatOverride) gunTrickOrTreatOverride->ShootBullet();
    CheckEndOverride(dem);
  });
}

void BossEventHalloweenAction::CheckEndOverride(int count) {
  const int p = GetNumberPhase();
  // With two overrides listed, the first reports 1 and returns, leaving the boss unhittable and
  // its path paused; the second reports 2 and the normal actions resume.
  if (p == 2 || count != std::ssize(phaseData.at(p).listActionOverride.actionInOverride)) return;
  dem = 0;
  SetBodyHittable(true);
  M_SplineMove()->Resume();
  SetNextPath();
  StartRoutine(StartNormalAction());
}

void BossEventHalloweenAction::DropKey() {
  // Drops the keys that have been used or lost, so the list does not grow over a long fight.
  std::erase_if(keys, [](Ref<Object> key) { return !key || !key->IsActiveSelf(); });
  const auto drop = [this](Vec3 offset) {
    if (const Ref<Object> key = Pool::Named("ExplosionPool").Spawn(keyPrefab, object->Position() + offset))
      keys.push_back(key);
  };
  if (!isStun) return drop({0, -2, 0});
  // Keys alternate sides, starting on the right: three of them land at x offsets 1, -1 and 1. With
  // the default of one, just the right side gets a key.
  for (int i = 0; i < numberKeyDrop; ++i)
    drop({i % 2 == 0 ? 1.f : -1.f, -2, 0});
}

void BossEventHalloweenAction::ChangeSpeed() {
  if (speedChanged) return;
  // speedChanged stays false here, so a later call can still succeed once newSpeed has a value.
  if (newSpeed == 0) return Log::Error("Chua truyen` newSpeed vao` turn manager");
  M_SplineMove()->speed = newSpeed;
  speedChanged = true;
}

void BossEventHalloweenAction::MakeLocks() {
  const auto make = [this](Ref<BossEventHalloweenCircleLockController>& lock, const Template& prefab,
                           Ref<Object> MainScene::* anchor) {
    // An opened lock is inactive but still referenced, so repeated calls do not make it again.
    // That lets GetNumberPhase call this every time.
    if (lock || !prefab) return;
    lock = Instantiate(prefab, ScreenAnchor(anchor), kNoRotation)
               ->GetComponent<BossEventHalloweenCircleLockController>();
    // Without this link the lock could not move the boss on when it opens.
    if (lock) lock->bossEventHalloweenAction = this;
  };
  make(bossEventHalloweenCircleLockControllerLeft, bossEventHalloweenCircleLockControllerLeftPrefab,
       &MainScene::posAnchorTopLeft);
  make(bossEventHalloweenCircleLockControllerRight, bossEventHalloweenCircleLockControllerRightPrefab,
       &MainScene::posAnchorTopRight);
}

Ref<BossEventHalloweenGunTrickOrTreat> BossEventHalloweenAction::MakeGun(
    Ref<BossEventHalloweenGunTrickOrTreat>& gun, const Template& prefab) {
  // gun refers to the boss's own field, so the first call fills it and later ones reuse that gun.
  // The result is null when there is neither a gun nor a prefab, so callers test it.
  if (gun || !prefab) return gun;
  gun = Instantiate(prefab, ScreenAnchor(&MainScene::posAnchorTop), kNoRotation)
            ->GetComponent<BossEventHalloweenGunTrickOrTreat>();
  if (gun) gun->bossEventHalloweenAction = this;
  return gun;
}

void BossEventHalloweenAction::SetBodyHittable(bool hittable) {
  if (circleCollider2D) circleCollider2D->SetEnabled(hittable);
}

void BossEventHalloweenAction::ShowHitPoints() const {
  if (enemyHpBarIns) enemyHpBarIns->ChangeHPBar(currentHP, maxHP);
}

// Not the boss's own restart: no bar, no assault.
void BossEventHalloweenAction::Restart() {
  BaseEnemy::Restart();
  phase = dem = 0;
  isOverride = isStun = isLeaving = false;
  ShowHitPoints();
}

void BossEventHalloweenAction::OnCreated() {
  PhaseEngine::OnCreated();
  if (!circleCollider2D) circleCollider2D = GetComponent<Collider>();
  if (!bossEventHalloweenChangeAnim)
    bossEventHalloweenChangeAnim = GetComponent<BossEventHalloweenChangeAnim>();
}

void BossEventHalloweenAction::OnEnabled() {
  EnemyData::OnEnabled();
  Delay(this, kLockAfterSeconds, [this] { MakeLocks(); });
  // A stun or an override in the last appearance may have left the collider off.
  SetBodyHittable(true);
  phase = 0;
  isStun = false;
}

void BossEventHalloweenAction::OnStarted() {
  PhaseEngine::OnStarted();
  ShowHitPoints();
}

void BossEventHalloweenAction::OnDisabled() {
  PhaseEngine::OnDisabled();
  ShowBossEventClock(-1);
}

void BossEventHalloweenAction::Describe(Schema<BossEventHalloweenAction>& s) {
  s.Base<PhaseEngine>().Fields(
      FIELD(gunTrickOrTreatPrefab).Required(), FIELD(gunTrickOrTreatOverridePrefab),
      FIELD(bossEventHalloweenCircleLockControllerLeftPrefab).Required(),
      FIELD(bossEventHalloweenCircleLockControllerRightPrefab).Required(), FIELD(keyPrefab).Required(),
      FIELD(gunShootUp), FIELD(pathGoOutMap).Required(), FIELD(timeStun), FIELD(phaseData).Required(),
      FIELD(enemyHpBarIns), FIELD(bossEventHalloweenChangeAnim), FIELD(circleCollider2D), FIELD(isStun),
      FIELD(speedChanged), FIELD(numberKeyDrop), FIELD(overrideStage), FIELD(isLeaving));
  s.Operations(OP(ShootFireGhost), OP(ShootFireBumkin), OP(ShootTrickOrTreat), OP(Override), OP(DropKey),
               OP(ChangeSpeed), OP(GoOutMap), OP(ShootGunInOverride));
  s.Check([](BossEventHalloweenAction& boss) {
    // GetNumberPhase gives 0 or 1 as the index and CurrentPhase caps it at 1, so both entries must
    // exist; phase 2 has no entry because the boss is leaving.
    if (boss.phaseData.size() != 2) throw std::runtime_error("phaseData has one entry per closed lock: two");
  });
}
REGISTER_COMPONENT(BossEventHalloweenAction);

// Collision.

BossEventHalloweenCollision::BossEventHalloweenCollision() : BossCollision({.flashes = false}) {}

// It is never shot down: at 0 it is stunned, once, until it recovers.
void BossEventHalloweenCollision::TakeDamage(int damage, bool fromServer) {
  BossEventHalloweenAction& action = *bossEventHalloweenObj;
  action.currentHP -= DamageToBoss(damage);
  if (action.enemyHpBarIns) action.enemyHpBarIns->ChangeHPBar(action.currentHP, action.maxHP);
  // With 30 points left, a hit worth 50 leaves -20 and starts the stun. Further hits while isStun
  // is set just play the sound, so keys drop once per stun.
  if (action.currentHP > 0 || action.isStun) {
    SoundManager::SoundBullet_Enemy();
  } else {
    action.isStun = true;
    action.BossStun();
  }
  EnemyCollisionBase::TakeDamage(damage, fromServer);
}

void BossEventHalloweenCollision::OnEnabled() {
  BossCollision::OnEnabled();
  if (!bossEventHalloweenObj) bossEventHalloweenObj = GetComponent<BossEventHalloweenAction>();
  // Set on every appearance, so each fight starts with the full time whatever value the field
  // held.
  time = kFightSeconds;
  StartRoutine(CountDownTime());
}

void BossEventHalloweenCollision::OnDisabled() {
  BossCollision::OnDisabled();
  ShowBossEventClock(-1);
}

// The clock shows the whole time as the boss appears and each second as it passes; its 0 sends the boss away
// and stays shown while it leaves.
Routine BossEventHalloweenCollision::CountDownTime() {
  ShowBossEventClock(time);
  while (time > 0) {
    co_await Seconds(1);
    // Counts down before showing: 89 appears after the first second and 0 after the ninetieth,
    // which also ends the loop.
    ShowBossEventClock(--time);
  }
  bossEventHalloweenObj->bossEventHalloweenChangeAnim->AnimFaceIdle();
  bossEventHalloweenObj->GoOutMap();
  // Has to follow GoOutMap, which passes -1 to the clock; the other way round, the 0 would not
  // stay up.
  ShowBossEventClock(0);
}

void BossEventHalloweenCollision::Describe(Schema<BossEventHalloweenCollision>& s) {
  s.Base<BossCollision>().Fields(FIELD(bossEventHalloweenObj), FIELD(time));
}
REGISTER_COMPONENT(BossEventHalloweenCollision);

}  // namespace korvane
