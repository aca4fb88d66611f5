// The Halloween boss, which ends the Halloween event's level. It cannot be shot down: emptied of hit points
// it is stunned and drops keys, which the player knocks with shots into the two locks in the top corners.
// Each lock that opens drops its reward and moves the boss to its next phase; with both open, or after 90
// seconds, the boss flies off along its exit path and dies in the dead zone. It fights from the campaign's
// phase table: entry 0 while both locks are closed, entry 1 while one is open.
#pragma once

#include <vector>

#include "game/bosses/boss_collision.h"
#include "game/bosses/phases/phase_engine.h"

namespace engine {
class Animator;
class Body;
class ParticleSystem;
class ScaleTween;
class SpriteRenderer;
}  // namespace engine

namespace korvane {

class BossEventHalloweenAction;
class EnemyDropItem;
class EnemyHPbar;
class UbhShotCtrl;

// The boss's four animated parts.
class BossEventHalloweenChangeAnim : public Component {
 public:
  void AnimAvatarIdle() { Play(animAvatar, "AvatarBossHalloween_Idle"); }
  void AnimFaceIdle();
  void AnimFaceSad() { Face("isSad"); }
  void AnimFaceHappy() { Face("isHappy"); }
  void AnimFaceStun() { Face("isStun"); }
  void AnimFaceAngry() { Face("isAngry"); }
  void AnimHand1_Atk1() { Trigger(animHand1, "isAttack1"); }
  void AnimHand1_Idle();
  void AnimHand2_Atk1() { Trigger(animHand2, "isAttack1"); }
  void AnimHand2_Atk2();
  void AnimHand2_Idle();

  static void Describe(Schema<BossEventHalloweenChangeAnim>& s);

 private:
  static void Play(Ref<Animator> animator, std::string_view state);
  static void Trigger(Ref<Animator> animator, std::string_view trigger);
  void Face(std::string_view trigger);

  Ref<Animator> animAvatar;
  Ref<Animator> animFace;
  Ref<Animator> animHand1;
  Ref<Animator> animHand2;
};

// A gun that the boss sets at the top of the screen and fires from there.
class BossEventHalloweenGunTrickOrTreat : public Component {
 public:
  void ShootBullet();
  // From its own clip: the boss's second hand goes back to rest.
  void BossStartMove();

  static void Describe(Schema<BossEventHalloweenGunTrickOrTreat>& s);

  Ref<BossEventHalloweenAction> bossEventHalloweenAction;

 private:
  Ref<UbhShotCtrl> ubhShotCtrl;
};

// A bullet that shows a bomb for a short while, then bursts.
class HalloweenBulletBomb : public Component {
 public:
  void CreateEffect();

  void OnEnabled() override;
  void OnDisabled() override;
  static void Describe(Schema<HalloweenBulletBomb>& s);

 private:
  Ref<ParticleSystem> particleSystem;
  Ref<SpriteRenderer> spr;
  float timeMin = 1.5f;
  float timeMax = 2;
  Ref<ScaleTween> tweenScale;
};

// A lock of three elements. Each key that flies in opens one; the third drops the lock's reward, once per
// appearance of the lock, and moves the boss on.
class BossEventHalloweenCircleLockController : public Component {
 public:
  void DeActiveElement();
  void CheckDropGift();
  void DropGift();
  void DeActiveWhenBossGoOutMap();
  void Pool_EffectBomb();
  int ElementsLeft() const;

  void OnEnabled() override;
  void OnStarted() override;
  static void Describe(Schema<BossEventHalloweenCircleLockController>& s);

  Ref<BossEventHalloweenAction> bossEventHalloweenAction;
  bool giftGiven = false;

 private:
  void Grow(float from, float to);

  std::vector<Ref<Object>> listLockElement;
  Ref<EnemyDropItem> enemyDropItem;
  Ref<ScaleTween> tweenScale;
  // The size that it grows to.
  float fullScale = 1;
};

// A key that the ship's shots knock about. It falls slowly, bounces off the sides, and flies into the first
// lock element that it touches.
class BossEventHalloweenKeyItem : public Component {
 public:
  void Bounce(Vec2 normal);

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void OnInvisible() override;
  void OnTriggerEnter(Collider& other) override;
  static void Describe(Schema<BossEventHalloweenKeyItem>& s);

  float speed = 6;
  float speedMax = 10;
  float speedDrop = 1.2f;
  float speedDropMax = 1.8f;
  // How much of a shot's push reaches the key.
  float knock = 0.12f;
  bool isStart = false;
  Vec2 lastFrameVelocity{0};
  float speedTemp = 0;
  float speedDropTemp = 0;
  Vec2 dir{0, -1};
  bool isCollider = true;
  bool isDrop = false;

 private:
  Routine StartDropFirst();
  Routine StartDrop();
  Routine FallAgain();
  void Push(Vec2 impulse);
  void FlyInto(Ref<Object> element);

  Ref<Body> rigid;
  Ref<Collider> circleCollider2D;
};

class BossEventHalloweenAction : public PhaseEngine {
 public:
  // 0 with both locks closed, 1 with one open; with none left it sends the boss away and gives 2.
  int GetNumberPhase();
  void StartBossAction() override;
  void BossStun();
  void GoOutMap();

  void ShootFireGhost();
  void ShootFireBumkin();
  void ShootTrickOrTreat();
  void Override();
  void DropKey();
  void ChangeSpeed();
  // This boss's override lists call the engine's override guns by this name.
  void ShootGunInOverride(std::string_view actionName) { ShootGunInOverrideAction(actionName); }
  void CheckEndOverride(int count) override;

  void Restart() override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnStarted() override;
  void OnDisabled() override;
  static void Describe(Schema<BossEventHalloweenAction>& s);

  Ref<BossEventHalloweenCircleLockController> bossEventHalloweenCircleLockControllerLeft;
  Ref<BossEventHalloweenCircleLockController> bossEventHalloweenCircleLockControllerRight;
  Ref<EnemyHPbar> enemyHpBarIns;
  Ref<BossEventHalloweenChangeAnim> bossEventHalloweenChangeAnim;
  float timeStun = 5;
  bool isStun = false;
  bool speedChanged = false;
  int numberKeyDrop = 1;
  // On its way out, for good in this life.
  bool isLeaving = false;

 protected:
  const PhaseActions& CurrentPhase() const override { return phaseData.at(std::min(phase, 1)); }
  void OnLookup() override { GetNumberPhase(); }
  void OnNormalActionStart() override;
  Routine PrepareOverride() override;

 private:
  void MakeLocks();
  Ref<BossEventHalloweenGunTrickOrTreat> MakeGun(Ref<BossEventHalloweenGunTrickOrTreat>& gun,
                                                 const Template& prefab);
  void BossStopStun();
  void SetBodyHittable(bool hittable);
  void ShowHitPoints() const;
  // A phase of 2 means that it is on its way out.
  void StartList(int phaseNumber);

  Template gunTrickOrTreatPrefab;
  Template gunTrickOrTreatOverridePrefab;
  Ref<BossEventHalloweenGunTrickOrTreat> gunTrickOrTreat;
  Ref<BossEventHalloweenGunTrickOrTreat> gunTrickOrTreatOverride;
  Template bossEventHalloweenCircleLockControllerLeftPrefab;
  Template bossEventHalloweenCircleLockControllerRightPrefab;
  Template keyPrefab;
  Ref<UbhShotCtrl> gunShootUp;
  Template pathGoOutMap;
  std::vector<PhaseData> phaseData;
  Ref<Collider> circleCollider2D;
  // Where the override's move takes it.
  Vec3 overrideStage{0, 3.5f, 0};
  // The keys on the field, which go when the boss leaves.
  std::vector<Ref<Object>> keys;
};

// Takes the ship's hits until the boss is stunned, and keeps the fight's 90-second clock.
class BossEventHalloweenCollision : public BossCollision {
 public:
  BossEventHalloweenCollision();

  void TakeDamage(int damage, bool fromServer) override;
  void LaserOnOnLaserHitTriggeredEnemy(int) override {}

  void OnEnabled() override;
  void OnDisabled() override;
  static void Describe(Schema<BossEventHalloweenCollision>& s);

  int time = 0;

 private:
  Routine CountDownTime();

  Ref<BossEventHalloweenAction> bossEventHalloweenObj;
};

}  // namespace korvane
