/*
 * Runs a timed boss fight that is decided by the boss's cores, not its body. The action component
 * arms four repeating timers: three start weapon step chains that end in shot controllers firing,
 * and the fourth asks the shield controller to choose again which cores are exposed. A breaking
 * core switches itself off and makes the same request, so the number of cores still active moves
 * the fight from stage to stage. When none is left, the controller reaches back into the action,
 * zeroes its time and sends it along the exit path. That time is shared with the countdown
 * coroutine, which ends once it is no longer positive.
 */
#include "game/bosses/world/events/summer_boss.h"

#include "core/sound/sound_manager.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/collision/collider.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/path/path.h"
#include "engine/path/path_mover.h"
#include "engine/render/particle_system.h"
#include "engine/shot/bullet.h"
#include "engine/text/localization.h"
#include "engine/ui/label.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/battle.h"
#include "game/fight/bullets/bullet_player_value.h"
#include "game/fight/enemy/enemy_hp_bar.h"
#include "game/fight/items/enemy_drop_item.h"
#include "game/fight/player_init.h"
#include "game/fight/ships/aircraft.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/scene/hud/panel_boss_healbar.h"
#include "kit/delay.h"
#include "kit/fu.h"

namespace korvane {
namespace {

constexpr int kFightSeconds = 60;
// A ship exactly this far away is already out of reach, as FollowTarget tests with >=.
constexpr float kChaseRange = 8;
// Added to speedAdd per second of unbroken chase. At a normalSpeed of 2.5 the bullet makes 2.5 *
// 2.2 = 5.5 after one second and 2.5 * 3.4 = 8.5 after two.
constexpr float kChaseGain = 1.2f;
// LockAt2D turns the up axis to a direction: the nose is the other way.
constexpr float kNoseToTarget = 180;

// Empty slots are skipped, so a gun list may have gaps.
void StartAll(const std::vector<Ref<UbhShotCtrl>>& guns) {
  for (const Ref<UbhShotCtrl> gun : guns)
    if (gun) gun->StartShotRoutine();
}

void StopAll(const std::vector<Ref<UbhShotCtrl>>& guns) {
  for (const Ref<UbhShotCtrl> gun : guns)
    if (gun) gun->StopShotRoutine();
}

// Gives an empty Ref when there is no local player or the player has no aircraft; callers must
// test for it.
Ref<Object> PlayerShip() {
  const Ref<PlayerInit> player = AllPlayerManager::LocalPlayer();
  return player && player->aircraft ? player->aircraft->object : Ref<Object>{};
}

}  // namespace

USES_ASSETS("term", "boss_time");

// Does nothing while the panel or its label is missing, so the boss may call it at any point of
// its life. Zero still counts as a time to show: 0 leaves the label up, -1 takes it away.
void ShowBossEventClock(int seconds) {
  const Ref<PanelBossHealbar> bar = PanelBossHealbar::Instance();
  if (!bar || !bar->lTimerBossEvent) return;
  bar->lTimerBossEvent->object->SetActive(seconds >= 0);
  if (seconds >= 0) bar->lTimerBossEvent->SetText(Localize("boss_time", {{"time", seconds}}));
}

// Side gun.

void BossEventSummerWeaponLeftRight::ShootMainWeaponStep1() {
  // Only the first two steps are chained by timer. The guns wait for the animation to call step 3,
  // so a changed clip must keep that call or nothing is fired.
  Trigger("isAttack1");
  Delay(this, 0.3f, [this] { ShootMainWeaponStep2(); });
}

void BossEventSummerWeaponLeftRight::ShootMainWeaponStep3() {
  Trigger("isAttack3");
  // The object is tested when the wait begins, not when it ends.
  if (object->IsActiveInScene()) Delay(this, 0.5f, [this] { StartAll(gunCtrlList); });
}

void BossEventSummerWeaponLeftRight::StopShootMainWeapon() {
  StopAll(gunCtrlList);
}

void BossEventSummerWeaponLeftRight::OnCreated() {
  // A reference set in the data wins over the object's own Animator. With neither, Trigger does
  // nothing and the steps still run.
  if (!anim) anim = GetComponent<Animator>();
}

void BossEventSummerWeaponLeftRight::Trigger(std::string_view name) const {
  if (anim) anim->SetTrigger(name);
}

void BossEventSummerWeaponLeftRight::Describe(Schema<BossEventSummerWeaponLeftRight>& s) {
  s.Base<Component>().Fields(FIELD(anim), FIELD(gunCtrlList));
  s.Operations(OP(ShootMainWeaponStep1), OP(ShootMainWeaponStep2), OP(ShootMainWeaponStep3),
               OP(ChangeAnim_Atk_To_Idle), OP(FinishTweenShootMainWeapon), OP(StopShootMainWeapon));
}
REGISTER_COMPONENT(BossEventSummerWeaponLeftRight);

// Centre gun.

void BossEventSummerWeaponCenter::ShootWeaponMixedStep1() {
  // The effect is optional and does not carry the timing: with or without it the guns start 1.5 +
  // 0.2 = 1.7 s after this call.
  if (effectGunMixed) {
    effectGunMixed->object->SetActive(true);
    effectGunMixed->Play();
  }
  ShootWeaponMixedStep2();
}

void BossEventSummerWeaponCenter::ShootWeaponMixedStep2() {
  Delay(this, 1.5f, [this] {
    if (effectGunMixed) {
      effectGunMixed->Stop();
      effectGunMixed->object->SetActive(false);
    }
    ShootWeaponMixedStep3();
  });
}

void BossEventSummerWeaponCenter::ShootWeaponMixedStep3() {
  if (object->IsActiveInScene()) Delay(this, 0.2f, [this] { StartAll(gunCtrlMixed); });
}

void BossEventSummerWeaponCenter::ShootWeaponSpawnEnemyStep1() {
  // Counted from this call, isAttack1 is set at 0 s, isAttack2 and isAttack3 together at 0.1 s,
  // isIdle at 0.2 s, and the guns start at 1.1 s.
  Spawners("isAttack1");
  Delay(this, 0.1f, [this] { ShootWeaponSpawnEnemyStep2(); });
}

void BossEventSummerWeaponCenter::ShootWeaponSpawnEnemyStep2() {
  Spawners("isAttack2");
  ShootWeaponSpawnEnemyStep3();
}

// The spawners are back at rest before their bullets come out.
void BossEventSummerWeaponCenter::ShootWeaponSpawnEnemyStep3() {
  Spawners("isAttack3");
  Delay(this, 1, [this] {
    // Tested after the wait, unlike in the mixed volley, so a gun switched off during that second
    // does not fire.
    if (object->IsActiveInScene()) StartAll(gunCtrlSpawnEnemy);
  });
  Delay(this, 0.1f, [this] { ChangeAnim_Atk_To_Idle(); });
}

void BossEventSummerWeaponCenter::StopShootMainWeapon() {
  // Both lists are stopped whichever attack is ending, so the end of one also cuts short a volley
  // of the other.
  StopAll(gunCtrlMixed);
  StopAll(gunCtrlSpawnEnemy);
}

void BossEventSummerWeaponCenter::Spawners(std::string_view trigger) const {
  for (const Ref<Animator> spawner : {animSpawnLeft, animSpawnRight})
    if (spawner) spawner->SetTrigger(trigger);
}

void BossEventSummerWeaponCenter::Describe(Schema<BossEventSummerWeaponCenter>& s) {
  s.Base<Component>().Fields(FIELD(animSpawnLeft), FIELD(animSpawnRight), FIELD(gunCtrlMixed),
                             FIELD(gunCtrlSpawnEnemy), FIELD(effectGunMixed));
  s.Operations(OP(ShootWeaponMixedStep1), OP(ShootWeaponMixedStep2), OP(ShootWeaponMixedStep3),
               OP(ShootWeaponSpawnEnemyStep1), OP(ShootWeaponSpawnEnemyStep2), OP(ShootWeaponSpawnEnemyStep3),
               OP(ChangeAnim_Atk_To_Idle), OP(FinishTweenShootMainWeapon), OP(StopShootMainWeapon));
}
REGISTER_COMPONENT(BossEventSummerWeaponCenter);

// Homing spawn bullet.

void BulletBossEventSummerSpawn::OnStarted() {
  transParentCache = object->Parent();
  playerTrans = PlayerShip();
}

void BulletBossEventSummerSpawn::OnEnabled() {
  // Until this wait is over startFindPlayer is normally false. OnFrame halts the shot's own motion
  // all the same, so with a ship on the field the bullet hangs where it is for this second.
  Delay(this, 1, [this] {
    if (!playerTrans) playerTrans = PlayerShip();
    StartFindPlayerAction();
  });
}

void BulletBossEventSummerSpawn::OnDisabled() {
  // Undoes the chase, so that a bullet enabled again waits its second once more and does not start
  // with the speed it had gathered.
  playerInZone = startFindPlayer = false;
  speedAdd = 1;
}

void BulletBossEventSummerSpawn::StartFindPlayerAction() {
  transParentCache = object->Parent();
  startFindPlayer = true;
}

void BulletBossEventSummerSpawn::OnFrame() {
  // It steers itself, not the shot that launched it.
  if (const Ref<Bullet> bullet = GetComponent<Bullet>()) bullet->Halt();
  // Looked up anew each frame, so a ship that is lost or replaced in mid-chase is noticed at once.
  const Ref<Object> ship = PlayerShip();
  if (!ship) {
    object->Move(object->Up() * (Time::Delta() * normalSpeed));
    LeaveZone();
  } else if (startFindPlayer) {
    FollowTarget(ship, kChaseRange, normalSpeed);
  }
}

// Called once a frame, since it scales by the frame's time. Out of reach it moves at the plain
// speed and ends any chase; within reach it gathers speed and heads straight for the target.
void BulletBossEventSummerSpawn::FollowTarget(Ref<Object> target, float distance, float speed) {
  const Vec2 offset = target->Position2D() - object->Position2D();
  const Ref<Aircraft> aircraft = target->GetComponent<Aircraft>();
  // A target without an Aircraft counts as one that is not reloading.
  if (glm::length(offset) >= distance || (aircraft && aircraft->aircraftIsReloading)) {
    object->Move(-object->Up() * (Time::Delta() * speed));
    LeaveZone();
    return;
  }
  speedAdd += Time::Delta() * kChaseGain;
  const float step = Time::Delta() * speed * speedAdd;
  const float length = glm::length(offset);
  // The step is cut to the distance left, so the bullet cannot overshoot and swing back: with 0.3
  // to go and a step of 0.5 it moves 0.3 and lands on the ship. The same test keeps a length of 0
  // out of the division.
  object->Move(Vec3{length <= step ? offset : offset / length * step, 0});
  // Turns about z only, its nose, the down axis that it flies along out of reach, to the ship.
  if (length > 0) object->SetRotation(Fu::LockAt2D(offset, kNoseToTarget));
  playerInZone = true;
}

void BulletBossEventSummerSpawn::LeaveZone() {
  // Acts just on the frame in which a chase ends. Later calls find the flag already cleared and
  // return.
  if (!std::exchange(playerInZone, false)) return;
  speedAdd = 1;
}

void BulletBossEventSummerSpawn::Describe(Schema<BulletBossEventSummerSpawn>& s) {
  s.Base<Component>().Fields(FIELD(normalSpeed), FIELD(startFindPlayer), FIELD(playerInZone),
                             FIELD(speedAdd));
  s.Operations(OP(StartFindPlayerAction));
}
REGISTER_COMPONENT(BulletBossEventSummerSpawn);

// Cores.

void BossEventSummerShieldCore::HideShield() {
  // Shield and collider are switched as a pair, one on while the other is off. TakeDamage reads
  // the collider to tell whether the core is exposed, so changing one alone would upset that test.
  if (shield) shield->SetActive(false);
  if (collider) collider->SetEnabled(true);
}

void BossEventSummerShieldCore::ActiveShield() {
  if (shield) shield->SetActive(true);
  if (collider) collider->SetEnabled(false);
}

// Its shield, and so its collider, are the controller's to change.
void BossEventSummerShieldCore::ResetData() {
  currentHP = maxHP = hpShieldCore;
  if (enemyHpBarIns) enemyHpBarIns->ChangeHPBar(currentHP, maxHP);
}

void BossEventSummerShieldCore::DropItem() {
  if (enemyDropItem) enemyDropItem->Drop();
}

// Hits that reach it behind its shield still count, but only an exposed core breaks.
void BossEventSummerShieldCore::TakeDamage(int damage, bool fromServer) {
  // The total may fall below zero while the shield is up. A core at 3 that loses 5 stands at -2
  // and stays whole; the next hit after HideShield breaks it.
  currentHP -= LossFrom(damage);
  if (currentHP < 1 && collider && collider->IsEnabled()) {
    // Goes first: a further hit in the same frame then fails the test above and cannot drop the
    // item twice.
    collider->SetEnabled(false);
    DropItem();
    Pool_EffectDie();
    isShieldCoreDie = true;
    // Must come before the controller is told, because it counts cores by IsActiveSelf. When the
    // first of three breaks, the call below has to find two.
    object->SetActive(false);
    if (bossEventSummerSheildController) bossEventSummerSheildController->ChangeShieldStep1();
  } else {
    PoolExplosiveSmall(spr);
    SoundManager::SoundBullet_Enemy();
    if (enemyHpBarIns) enemyHpBarIns->ChangeHPBar(currentHP, hpShieldCore);
  }
  Delay(this, 0.2f, [this] {
    if (anim) anim->SetTrigger("unDamage");
  });
  // Names EnemyCollisionBase outright, passing over DamageablePart, as the loss has already been
  // taken from currentHP above.
  EnemyCollisionBase::TakeDamage(damage, fromServer);
}

void BossEventSummerShieldCore::LaserOnOnLaserHitTriggeredEnemy(int laserPower) {
  // Laser hits take the same path as shots, marked as not from the server, and are dropped when
  // the level is not playing.
  if (IsLevelPlaying()) TakeDamage(laserPower, false);
}

void BossEventSummerShieldCore::OnCreated() {
  // Fills in what the data left empty. The collider matters most: a core without one can never
  // break.
  if (!collider) collider = GetComponent<Collider>();
  if (!enemyDropItem) enemyDropItem = GetComponent<EnemyDropItem>();
  if (!anim) anim = GetComponent<Animator>();
  DamageablePart::OnCreated();
}

void BossEventSummerShieldCore::OnEnabled() {
  DamageablePart::OnEnabled();
  // Each enabling refills the core, so one that is switched back on starts from hpShieldCore
  // again.
  ResetData();
}

void BossEventSummerShieldCore::Describe(Schema<BossEventSummerShieldCore>& s) {
  // The shield has no fallback and must be set in the data; OnCreated looks for the collider, the
  // drop item and the animator on the object itself.
  s.Base<DamageablePart>().Fields(FIELD(hpShieldCore), FIELD(collider), FIELD(shield).Required(),
                                  FIELD(enemyDropItem), FIELD(anim), FIELD(bossEventSummerSheildController),
                                  FIELD(isShieldCoreDie));
  s.Operations(OP(HideShield), OP(ActiveShield), OP(DropItem));
}
REGISTER_COMPONENT(BossEventSummerShieldCore);

// Where an enemy's body lets a wind slash fly on, the shield stops it as it stops a plain shot; once the
// fight is over it swallows nothing, in 2v2 too.
void BossEventSummerShieldCoreCollision::HandleContact(Collider& other) {
  if (!IsLevelPlaying()) return;
  if (!other.HasTag("PlayerBulletWindSlash")) return EnemyCollisionBase::HandleContact(other);
  // The effect is given the slash's object, so it is played before that is despawned.
  HitValue::Pool_EffectTriggerBullet(other.object);
  if (const Ref<HitValue> shot = other.GetComponent<HitValue>()) shot->Despawn();
}
REGISTER_COMPONENT(BossEventSummerShieldCoreCollision);

// Shield controller.

void BossEventSummerSheildController::ChangeShieldStep1() {
  // Gathered afresh at each call, so a broken core drops out without being removed from
  // shieldCore.
  std::vector<Ref<BossEventSummerShieldCore>> active;
  for (const Ref<BossEventSummerShieldCore> core : shieldCore)
    if (core && core->object->IsActiveSelf()) active.push_back(core);
  switch (active.size()) {
    case 0:
      // The shield loop goes on calling: only the first call with no core left sends the boss away.
      if (!bossAction || bossAction->isLeaving) return;
      bossAction->isLeaving = true;
      // CountDownTime may be in the middle of a second. When it wakes it takes 0 to -1, which
      // keeps the clock hidden, and its loop ends.
      bossAction->time = 0;
      ShowBossEventClock(-1);
      ShowParticle();
      // The speed is set before the path, so the way out begins at the new speed.
      bossAction->ChangeSpeed();
      bossAction->GoOutMap();
      return;
    case 1:
      active.front()->HideShield();
      return;
    case 2:
      // Raised before use: from 0, the first call gives 1, which shields the second core in the
      // list and exposes the first; the next gives 2 and swaps them. A break that leaves two cores
      // counts as a turn too.
      ++count;
      listShieldCore = active;
      for (const Ref<BossEventSummerShieldCore> core : listShieldCore)
        core->HideShield();
      listShieldCore.at(count % 2)->ActiveShield();
      return;
    case 3: {
      // This is an index into shieldCore, not into active, so that list must hold just these three
      // cores with no empty slot. Draws are independent: the same core may be exposed twice
      // running.
      const int exposed = Random::Range(0, 3);
      for (int i = 0; i < std::ssize(shieldCore); ++i)
        i == exposed ? shieldCore[i]->HideShield() : shieldCore[i]->ActiveShield();
      return;
    }
    default:
      return;
  }
}

void BossEventSummerSheildController::ShowParticle() {
  // These slots are not tested for null, here or in HideParticle, so each one in the data must be
  // filled.
  for (const Ref<ParticleSystem> smoke : particleSmoke) {
    smoke->object->SetActive(true);
    smoke->Play();
  }
}

void BossEventSummerSheildController::HideParticle() {
  for (const Ref<ParticleSystem> smoke : particleSmoke) {
    smoke->Stop();
    smoke->object->SetActive(false);
  }
}

void BossEventSummerSheildController::Describe(Schema<BossEventSummerSheildController>& s) {
  s.Base<Component>().Fields(FIELD(shieldCore).Required(), FIELD(bossAction), FIELD(particleSmoke),
                             FIELD(count));
  s.Operations(OP(ChangeShieldStep1), OP(ShowParticle), OP(HideParticle));
}
REGISTER_COMPONENT(BossEventSummerSheildController);

// The boss.

void BossEventSummerAction::ShootWeaponLeftRightLoop(float timeDelay) {
  Loop(isShootWeaponLeftRight, timeDelay, [this] {
    bossEventSummerWeaponLeft->ShootMainWeaponStep1();
    bossEventSummerWeaponRight->ShootMainWeaponStep1();
  });
}

void BossEventSummerAction::ShootWeaponMixedLoop(float timeLoop) {
  Loop(isShootWeaponMixed, timeLoop, [this] { bossEventSummerWeaponCenter->ShootWeaponMixedStep1(); });
}

void BossEventSummerAction::ShootWeaponSpawnEnemyLoop(float timeLoop) {
  Loop(isShootWeaponSpawnEnemy, timeLoop,
       [this] { bossEventSummerWeaponCenter->ShootWeaponSpawnEnemyStep1(); });
}

void BossEventSummerAction::ChangeShieldGoldLoop(float timeLoop) {
  Loop(isChangeShieldGoldLoop, timeLoop, [this] { bossEventShieldController->ChangeShieldStep1(); });
}

// Its first shot comes a whole period after the start.
void BossEventSummerAction::Loop(bool& started, float period, std::function<void()> fire) {
  // A repeated request is dropped along with its period: a loop started at 5 s stays at 5 s when 3
  // s is asked for later. The flag is taken by reference, so clearing the member lets the loop be
  // armed again.
  if (std::exchange(started, true)) return;
  DoActionEveryTime(this, period, std::move(fire));
}

void BossEventSummerAction::ChangeSpeed() {
  if (speedChanged) return;
  // A speed of 0 counts as not set: the boss keeps its present speed, and speedChanged stays false
  // so that a later call can still succeed.
  if (newSpeed == 0) return Log::Error("Chua truyen` newSpeed vao` turn manager");
  M_SplineMove()->speed = newSpeed;
  speedChanged = true;
}

// The loops go on firing on the way out.
void BossEventSummerAction::GoOutMap() {
  bossEventShieldController->ShowParticle();
  const Ref<PathMover> mover = M_SplineMove();
  // The current run is stopped before the mover is given its new path.
  mover->Stop();
  mover->moveToPath = true;
  if (const Ref<Path> path = pathGoOutMap.GetComponent<Path>()) mover->SetPath(path);
}

void BossEventSummerAction::Restart() {
  BaseEnemy::Restart();
  isLeaving = false;
}

void BossEventSummerAction::Die(EnemyKilledBy type) {
  BossAction::Die(type);
  ShowBossEventClock(-1);
  bossEventShieldController->HideParticle();
  // Lets Loop arm the weapon timers again; with the flags still set, later requests would be
  // dropped as repeats.
  isShootWeaponSpawnEnemy = isShootWeaponLeftRight = isShootWeaponMixed = false;
}

void BossEventSummerAction::OnEnabled() {
  EnemyData::OnEnabled();
  // Set before the routine starts, as that reads it for its first display.
  time = kFightSeconds;
  StartRoutine("CountDownTime", CountDownTime());
}

void BossEventSummerAction::OnDisabled() {
  BossAction::OnDisabled();
  // Covers a boss that is switched off without dying, whose clock would otherwise stay on the
  // panel.
  ShowBossEventClock(-1);
}

// The clock shows the whole time as the boss appears and each second as it passes, and stays on its 0 at the
// end; a boss sent away before then takes its clock with it.
Routine BossEventSummerAction::CountDownTime() {
  ShowBossEventClock(time);
  // The last pass takes 1 to 0, shows it and ends, so a full fight is 60 waits.
  while (time > 0) {
    co_await Seconds(1);
    ShowBossEventClock(--time);
  }
}

void BossEventSummerAction::Describe(Schema<BossEventSummerAction>& s) {
  // The Required references are used above without null tests. The operations are found by name,
  // so renaming one also means changing the level that starts it.
  s.Base<BossAction>().Fields(
      FIELD(bossEventSummerWeaponLeft).Required(), FIELD(bossEventSummerWeaponRight).Required(),
      FIELD(bossEventSummerWeaponCenter).Required(), FIELD(bossEventShieldController).Required(),
      FIELD(pathGoOutMap).Required(), FIELD(time), FIELD(speedChanged), FIELD(isShootWeaponLeftRight),
      FIELD(isShootWeaponMixed), FIELD(isShootWeaponSpawnEnemy), FIELD(isChangeShieldGoldLoop),
      FIELD(isLeaving));
  s.Operations(OP(ShootWeaponLeftRightLoop), OP(ShootWeaponMixedLoop), OP(ShootWeaponSpawnEnemyLoop),
               OP(ChangeShieldGoldLoop), OP(ChangeSpeed), OP(GoOutMap));
}
REGISTER_COMPONENT(BossEventSummerAction);

REGISTER_COMPONENT(BossEventSummerCollision);

}  // namespace korvane
