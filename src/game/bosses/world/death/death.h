// Death, the world boss of world 18. Between its overrides it fires twin gun lasers, bouncing cross spheres,
// chainsaws that lap the screen, homing scythes, and the lasers of the crystal shields around it. When a
// phase with an override begins it leaves the screen: the sky changes, a crystal stands in the middle, and
// black holes at the edges fire spheres and lasers. Shooting the crystal down stuns Death for a while.
#pragma once

#include <vector>

#include "core/singleton.h"
#include "engine/shot/shot_pattern.h"
#include "game/bosses/world/world_boss_action.h"
#include "game/enemies/damageable_part.h"
#include "kit/delay.h"

namespace engine {
class Animator;
class Body;
class LineRenderer;
class ParticleSystem;
class RotationTween;
class ScaleTween;
class AlphaTween;
class SpriteRenderer;
}  // namespace engine

namespace korvane {

class BossDeathAction;
class EnemyBeam;
class EnemyHPbar;
class UbhNwayShot;
class UbhShotCtrl;

// The animators of Death's parts.
class BossDeathAnimController : public Component {
 public:
#define DEATH_PART_POSES(Part)                                        \
  void Part##ChangeAnimToAttack1() { Pose(anim##Part, "isAttack1"); } \
  void Part##ChangeAnimToAttack2() { Pose(anim##Part, "isAttack2"); } \
  void Part##ChangeAnimToAttack3() { Pose(anim##Part, "isAttack3"); } \
  void Part##ChangeAnimToIdle() { Pose(anim##Part, "isIdle"); }
  DEATH_PART_POSES(HandLeft)
  DEATH_PART_POSES(HandRight)
  DEATH_PART_POSES(ChainSawLeft)
  DEATH_PART_POSES(ChainSawRight)
  DEATH_PART_POSES(DroneLaserLeft)
  DEATH_PART_POSES(DroneLaserRight)
  DEATH_PART_POSES(Cam)
#undef DEATH_PART_POSES
  void ChangeAnimToAttack1(Ref<Animator> animator) { Pose(animator, "isAttack1"); }
  void ChangeAnimToAttack2(Ref<Animator> animator) { Pose(animator, "isAttack2"); }
  void ChangeAnimToAttack3(Ref<Animator> animator) { Pose(animator, "isAttack3"); }
  void ChangeAnimToIdle(Ref<Animator> animator) { Pose(animator, "isIdle"); }
  void ResetAnimAttackToIdle();
  void ResetAnimIdle();

  static void Describe(Schema<BossDeathAnimController>& s);

  Ref<Animator> animCam, animDroneLaserLeft, animDroneLaserRight, animHandLeft, animHandRight,
      animChainSawLeft, animChainSawRight, animBackLeft, animBackRight, animFace, animHead;

 private:
  static void Pose(const Ref<Animator>& animator, std::string_view trigger);
  static void Play(const Ref<Animator>& animator, std::string_view state);
};

// The sky of the override, faded in and out.
class BossDeathBG : public Singleton<BossDeathBG> {
 public:
  void StartActiveBGOverride() { Change(true); }
  void StartActiveBGNormal() { Change(false); }
  void EndFade();

  static void Describe(Schema<BossDeathBG>& s);

  Ref<Object> fade;
  Ref<AlphaTween> tweenAlpha;
  Ref<Object> bossDeathBG;
  Ref<BossDeathAction> bossDeathAction;

 private:
  void Change(bool toOverride);
};

// The override's crystal in the middle of the screen. Its hit points depend on the phase.
class BossDeathCrystal : public Component {
 public:
  void ResetData();
  void ShootSphereLoop(float timeLoop);
  Routine StartShootSphereLoop(float timeLoop);

  void OnEnabled() override { ResetData(); }
  static void Describe(Schema<BossDeathCrystal>& s);

  Ref<BossDeathAction> bossDeathAction;
  Ref<UbhShotCtrl> gunShpere;
  Ref<ParticleSystem> fx_lighting;
  int maxHP_Phase1 = 900000;
  int maxHP_Phase2 = 1500000;
  int currentHP = 0;
  int maxHP = 0;
  bool fxDie = false;
  bool isShootSphereLoop = false;
};

class BossDeathCrystalCollision : public EnemyCollisionBase {
 public:
  void TakeDamage(int damage, bool fromServer) override;
  void LaserOnOnLaserHitTriggeredEnemy(int laserPower) override;
  void Pool_EffectDie() override;

  void OnCreated() override;
  static void Describe(Schema<BossDeathCrystalCollision>& s);

  Ref<BossDeathCrystal> bossDeathCrystal;
  Ref<EnemyHPbar> enemyHpBarIns;
  Ref<BossDeathAction> bossDeathAction;
  Ref<SpriteRenderer> spr;
};

// A crystal shield by Death's side. Broken, it opens Death's body and grows back `timeReduce` seconds later.
class BossDeathCrystalShieldCollision : public DamageablePart {
 public:
  void ResetData() override;
  void Reduce() { isReduce = true; }
  void ShootGun();
  void ShootLaser();
  bool IsDie() const { return isDie; }
  // The ship's beam does not wear a shield down; its shots do.
  void LaserOnOnLaserHitTriggeredEnemy(int laserPower) override {
    EnemyCollisionBase::LaserOnOnLaserHitTriggeredEnemy(laserPower);
  }

  void OnStarted() override;
  void OnFrame() override;
  static void Describe(Schema<BossDeathCrystalShieldCollision>& s);

  Ref<Animator> anim;
  Ref<EnemyBeam> spriteBasedLaser;
  float timeShootLaser = 3;
  float timeReduce = 30;
  Ref<UbhShotCtrl> gun_Step2;
  Ref<UbhShotCtrl> gun_Step1;
  Template fx_TuPrefab;
  Ref<ParticleSystem> fx_Tu;
  Ref<BossDeathAction> bossDeathAction;
  float time = 0;

 protected:
  void Break() override;

 private:
  bool isDie = false;
  bool isReduce = false;
};

// Marks the group of shields; it does nothing.
class BossDeathCrystalShieldController : public Component {
 public:
  static void Describe(Schema<BossDeathCrystalShieldController>& s);
};

// One black hole: it fires a sphere volley or a laser.
class BossDeathBlackHoldElement : public Component {
 public:
  void Hide();
  void ShootLaser();
  void ShootGunSphere();
  void ChangeAnimToAttack1() { Trigger("isAttack1"); }
  void ChangeAnimToAttack2() { Trigger("isAttack2"); }
  void ChangeAnimToAttack3() { Trigger("isAttack3"); }
  void ChangeAnimToIdle() { Trigger("isIdle"); }

  void OnEnabled() override;
  void OnDisabled() override;
  static void Describe(Schema<BossDeathBlackHoldElement>& s);

  Ref<UbhShotCtrl> gunSphere;
  Ref<EnemyBeam> lineBaseLaser;
  float timeActiveLaser = 1.5f;
  Template fx_ShootPrefab;
  bool isShoot = false;
  Ref<ParticleSystem> fx_Shoot;
  Ref<Animator> anim;

 private:
  void Trigger(std::string_view name);
  void MakeShootEffect();
  void LaserOff();

  DisposableCoroutine a;
  DisposableCoroutine b;
};

// The black holes on the four edges. The last four are only for screens taller than usual.
class BossDeathBlackHoldController : public Component {
 public:
  void SetPositionStart();
  void StartActiveBlackHoleElement();
  void StartHideBlackHoleElement();
  void BlackHoleControllShootGunSphere(int number);
  void BlackHoleControllShootLaser(int number);

  void OnStarted() override;
  static void Describe(Schema<BossDeathBlackHoldController>& s);

  Vec3 anchorLeft{0}, anchorRight{0}, anchorTop{0}, anchorBottom{0};
  Ref<Object> blackHoldTop, blackHoldRight, blackHoldBottom, blackHoldLeft;
  Ref<BossDeathAction> bossDeathAction;
  std::vector<Ref<BossDeathBlackHoldElement>> elementBlackHold;
  std::vector<Ref<BossDeathBlackHoldElement>> elementBlackHoldExtra;
  bool isCheckLongScreen = false;
  std::vector<int> listElement;

 private:
  int Usable() const;
  // At most `number` different elements below `limit`, in the order drawn.
  void Choose(int number, int limit);
};

class BossDeathGunLaser;

class BossDeathAction : public WorldBossAction {
 public:
  void SuperCanon();
  Routine StartShootSuperCanon(int timeShoot);
  void CrossSphere();
  void ChainSaw();
  void DeathScythe();
  void UltiBombLaser();
  void BlackHoleShootGunSphere();
  void BlackHoleShootLaser();
  void InitForOverride();
  void BossStun();
  Routine StartBossStun();
  bool CheckAllCrystalShieldDied() const;

  void StartBossAction() override;
  void OnStarted() override;
  void OnDisabled() override;
  void OnDefeated() override;
  void OnDestroyed() override;
  static void Describe(Schema<BossDeathAction>& s);

  Ref<BossDeathAnimController> bossDeathAnimController;
  std::vector<Ref<BossDeathCrystalShieldCollision>> bossDeathCrystalShieldCollisions;
  std::vector<Ref<BossDeathGunLaser>> gunLaserSuperCanon;
  Template bossDeathBGPrefab;
  Template bossDeathCrystalPrefab;
  Template bossDeathBlackHoldControllerPrefab;
  float timeStun = 5;
  Ref<ParticleSystem> fx_Override;
  Ref<BossDeathCrystal> bossDeathCrystal;
  Ref<BossDeathBlackHoldController> bossDeathBlackHoleController;
  Ref<BossDeathBG> bossDeathBG;

 protected:
  void OnNormalActionStart() override;
  Routine PrepareOverride() override;
  void EndOverrideRun() override;

 private:
  void BlackHoleAttack(std::string_view name, void (BossDeathBlackHoldController::*fire)(int));
  void ResetShields() const;
  void PutAwayOverride();
  // The ship stops being untouchable, whatever became of the step that was to end it.
  void EndShipProtection();

  DisposableCoroutine protectionEnd;
};

// A shot pattern that launches its m_bulletNum bullets one at a time, timeNextMissile apart, and hands each
// to Aim. It stops, without its events, once its object leaves the scene.
class BossDeathVolley : public ShotPattern {
 public:
  void Shot() final;

  float timeNextMissile = 0.2f;
  int numMissileShoted = 0;

 protected:
  virtual void Aim(Bullet& bullet) = 0;

 private:
  Routine StartShoot();
};

// A shot pattern that launches saws one after another.
class BossDeathChainSawController : public BossDeathVolley {
 public:
  static void Describe(Schema<BossDeathChainSawController>& s);

 private:
  void Aim(Bullet& bullet) override;
};

// A saw backs off, flies away from a point near the top, and from the edge that it meets it laps the screen
// once, firing, before it leaves through that edge.
class BossDeathChainSawBullet : public Component {
 public:
  void AttackPlayer();
  std::vector<Vec3> GetPointPath();
  void ShootBullet(int index);

  void OnStarted() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  static void Describe(Schema<BossDeathChainSawBullet>& s);

  float speed = 2;
  Vec3 anchorTopRight{0}, anchorTopLeft{0}, anchorBottomLeft{0}, anchorBottomRight{0};
  Ref<Body> rigid;
  bool isFollowPath = true;
  Vec3 pointStart{0};
  bool isAttackPlayer = false;
  std::vector<Vec3> listPointStart;
  Ref<UbhShotCtrl> gun;
  float timeRun = 7;
  int dem = 0;

 private:
  void StoreAnchors();
  void RunAround(Vec3 exit);

  bool anchorsStored = false;
};

// A shot pattern that launches spheres at a slant.
class BossDeathCrossSphereController : public BossDeathVolley {
 public:
  static void Describe(Schema<BossDeathCrossSphereController>& s);

  Vec3 dir{0};
  float angleMin = 125;
  float angleMax = 155;
  bool useAutoRelease = true;
  float autoReleaseTime = 12;

 private:
  void Aim(Bullet& bullet) override;
};

// A sphere that bounces between the side edges and, while it is on screen, flashes and fires its lasers.
class BossDeathCrossSphereBullet : public Component {
 public:
  void BulletReflectInScene(Vec3 direction, bool autoRelease, float releaseTime);
  void ShootLaserLoop();

  void OnStarted() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void OnVisible() override { isActiveInscene = true; }
  void OnInvisible() override { isActiveInscene = false; }
  static void Describe(Schema<BossDeathCrossSphereBullet>& s);

  float speed = 2;
  Vec3 anchorLeft{0}, anchorRight{0}, anchorTop{0}, anchorBottom{0};
  bool isInScene = false;
  Vec3 dir{0};
  bool isActiveInscene = false;
  float timeShowLaser = 1;
  float timeLoopShootLaser = 10;
  std::vector<Ref<EnemyBeam>> lineBaseLaser;
  Ref<ParticleSystem> fx_Sign;
  Ref<ScaleTween> tweenScale;
  Ref<Object> objRotate;
  bool useAutoRelease = false;
  float autoReleaseTime = 0;
  float selfTimeCount = 0;
  Ref<Bullet> bullet;
  bool isShootLaserLoop = false;

 private:
  Routine StartShootLaserLoop();
  void Lasers(bool on);
};

// A scythe that stops, then dashes at the ship three times and bursts on the third.
class BossDeathDeeathScytheBullet : public Component {
 public:
  Routine AttackPlayer();
  Routine StartAttackPlayer(int i);

  void OnEnabled() override;
  void OnDisabled() override { StopAllRoutines(); }
  static void Describe(Schema<BossDeathDeeathScytheBullet>& s);

  Ref<BossDeathAction> bossDeathAction;
  float timeDuration = 1;
  Ref<UbhShotCtrl> gun;
  int numAttackPlayer = 3;
  float timeRotateFast = 2;
  float timeRotateSlow = 4;
  Ref<ParticleSystem> fx_Fire, fx_Explore, fx_No;
  Ref<RotationTween> tweenRotation;
  Ref<UbhNwayShot> nwayShot;
  Ref<Bullet> bullet;
  Ref<Object> playerTransForm;
};

// One of Death's two gun lasers: it turns to the ship, shows two warning lines and fires.
class BossDeathGunLaser : public Component {
 public:
  void StartLaser();
  static void Describe(Schema<BossDeathGunLaser>& s);

  Ref<UbhShotCtrl> gun;
  Ref<Object> playerTrans;
  float speedLookAt = 50;
  Ref<RotationTween> tweenRotationLeft, tweenRotationRight;
  Ref<LineRenderer> lineSignLeft, lineSignRight;
  Ref<Object> child;
  // Keeps the ship out of the line of fire while it warns.
  Ref<Object> warningArea;

 private:
  void Warn(bool shown);
};

// Marks the bullets of Death, which it clears away when an override begins.
class BossDeathBullet : public Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  static void Describe(Schema<BossDeathBullet>& s);

  static std::vector<Ref<BossDeathBullet>> listBullet;
};

}  // namespace korvane
