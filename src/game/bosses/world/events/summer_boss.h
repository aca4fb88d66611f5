// The Summer boss, which ends the level event's ticketed level. Its body takes no damage: three shield cores
// turn their shields up and down in turn, and each core that breaks drops its reward. With the last core gone
// the boss takes its exit speed and leaves along its exit path, to die in the dead zone. It has no phase
// table: the level starts its four loops by name, and each fires one of its weapons.
#pragma once

#include <vector>

#include "game/bosses/boss_action.h"
#include "game/bosses/boss_collision.h"
#include "game/enemies/damageable_part.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace korvane {

class BossEventSummerAction;
class BossEventSummerSheildController;
class EnemyDropItem;
class UbhShotCtrl;

// A side gun: three animation steps, then its guns.
class BossEventSummerWeaponLeftRight : public Component {
 public:
  void ShootMainWeaponStep1();
  void ShootMainWeaponStep2() { Trigger("isAttack2"); }
  // From its animation.
  void ShootMainWeaponStep3();
  void ChangeAnim_Atk_To_Idle() { Trigger("isIdle"); }
  void FinishTweenShootMainWeapon() { StopShootMainWeapon(); }
  void StopShootMainWeapon();

  void OnCreated() override;
  static void Describe(Schema<BossEventSummerWeaponLeftRight>& s);

 private:
  void Trigger(std::string_view name) const;

  Ref<Animator> anim;
  std::vector<Ref<UbhShotCtrl>> gunCtrlList;
};

// The centre gun: a mixed volley announced by a charge, and two spawners that release homing bullets.
class BossEventSummerWeaponCenter : public Component {
 public:
  void ShootWeaponMixedStep1();
  void ShootWeaponMixedStep2();
  void ShootWeaponMixedStep3();
  void ShootWeaponSpawnEnemyStep1();
  void ShootWeaponSpawnEnemyStep2();
  void ShootWeaponSpawnEnemyStep3();
  void ChangeAnim_Atk_To_Idle() { Spawners("isIdle"); }
  void FinishTweenShootMainWeapon() { StopShootMainWeapon(); }
  void StopShootMainWeapon();

  static void Describe(Schema<BossEventSummerWeaponCenter>& s);

 private:
  void Spawners(std::string_view trigger) const;

  Ref<Animator> animSpawnLeft;
  Ref<Animator> animSpawnRight;
  std::vector<Ref<UbhShotCtrl>> gunCtrlMixed;
  std::vector<Ref<UbhShotCtrl>> gunCtrlSpawnEnemy;
  Ref<ParticleSystem> effectGunMixed;
};

// Flies straight until the ship comes within range, then chases it ever faster; a ship that reloads, or flies
// off, shakes it.
class BulletBossEventSummerSpawn : public Component {
 public:
  void FollowTarget(Ref<Object> target, float distance, float speed);
  void StartFindPlayerAction();

  void OnStarted() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  static void Describe(Schema<BulletBossEventSummerSpawn>& s);

  float normalSpeed = 2.5f;
  bool startFindPlayer = false;
  bool playerInZone = false;
  float speedAdd = 1;

 private:
  void LeaveZone();

  Ref<Object> transParentCache;
  Ref<Object> playerTrans;
};

// A core under its shield. It can be hurt at any time, but breaks only while its shield is down.
class BossEventSummerShieldCore : public DamageablePart {
 public:
  void HideShield();
  void ActiveShield();
  void ResetData() override;
  void DropItem();

  void TakeDamage(int damage, bool fromServer) override;
  void LaserOnOnLaserHitTriggeredEnemy(int laserPower) override;

  void OnCreated() override;
  void OnEnabled() override;
  static void Describe(Schema<BossEventSummerShieldCore>& s);

  int hpShieldCore = 1;
  bool isShieldCoreDie = false;

 private:
  Ref<Collider> collider;
  Ref<Object> shield;
  Ref<EnemyDropItem> enemyDropItem;
  Ref<Animator> anim;
  Ref<BossEventSummerSheildController> bossEventSummerSheildController;
};

// The shield over a core: it swallows the shots and is not hurt.
class BossEventSummerShieldCoreCollision : public EnemyCollisionBase {
 public:
  BossEventSummerShieldCoreCollision() { tellsMissiles = true; }

  void HandleContact(Collider& other) override;
  void TakeDamage(int, bool) override {}
  void LaserOnOnLaserHitTriggeredEnemy(int) override {}
};

// Decides which cores are exposed: one of three at random, one of two by turns, the last one for good.
class BossEventSummerSheildController : public Component {
 public:
  void ChangeShieldStep1();
  void ShowParticle();
  void HideParticle();

  static void Describe(Schema<BossEventSummerSheildController>& s);

  std::vector<Ref<BossEventSummerShieldCore>> shieldCore;
  Ref<BossEventSummerAction> bossAction;
  int count = 0;

 private:
  std::vector<Ref<ParticleSystem>> particleSmoke;
  std::vector<Ref<BossEventSummerShieldCore>> listShieldCore;
};

class BossEventSummerAction : public BossAction {
 public:
  void ShootWeaponLeftRightLoop(float timeDelay);
  void ShootWeaponMixedLoop(float timeLoop);
  void ShootWeaponSpawnEnemyLoop(float timeLoop);
  void ChangeShieldGoldLoop(float timeLoop);
  void ChangeSpeed();
  void GoOutMap();

  void Restart() override;
  void Die(EnemyKilledBy type) override;
  void OnEnabled() override;
  void OnDisabled() override;
  static void Describe(Schema<BossEventSummerAction>& s);

  // Seconds left on the clock; the last core sets it to 0.
  int time = 0;
  bool speedChanged = false;
  bool isShootWeaponLeftRight = false;
  bool isShootWeaponMixed = false;
  bool isShootWeaponSpawnEnemy = false;
  // Stays set after a death, as the cores are not mended.
  bool isChangeShieldGoldLoop = false;
  // The last core's going sends it away once in its life.
  bool isLeaving = false;

 private:
  void Loop(bool& started, float period, std::function<void()> fire);
  Routine CountDownTime();

  Ref<BossEventSummerWeaponLeftRight> bossEventSummerWeaponLeft;
  Ref<BossEventSummerWeaponLeftRight> bossEventSummerWeaponRight;
  Ref<BossEventSummerWeaponCenter> bossEventSummerWeaponCenter;
  Ref<BossEventSummerSheildController> bossEventShieldController;
  Template pathGoOutMap;
};

// Only the dead zone, and the death effect: the body is never hurt.
class BossEventSummerCollision : public BossCollision {
 public:
  void TakeDamage(int damage, bool fromServer) override {
    EnemyCollisionBase::TakeDamage(damage, fromServer);
  }
  void LaserOnOnLaserHitTriggeredEnemy(int) override {}
};

// Shows the boss-event clock on the boss bar's panel; a negative number hides it.
void ShowBossEventClock(int seconds);

}  // namespace korvane
