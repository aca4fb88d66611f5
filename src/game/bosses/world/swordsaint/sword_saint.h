// Sword Saint, the world boss of world 15: a body in an aura with two pairs of hands. The upper pair throws
// the wind thrush and the spinning sword, the lower pair swings its combo swords and stabs. The aura calls a
// ring of lock swords onto the ship. In an override ("ultimate") the body shrinks away behind a big eye,
// which slashes warned lines across the field and calls volleys of gun swords.
#pragma once

#include <vector>

#include "engine/render/trail_renderer.h"
#include "engine/tween/tween.h"
#include "game/bosses/world/world_boss_action.h"
#include "kit/delay.h"

namespace engine {
class Animator;
class Body;
class BoxCollider;
class EdgeCollider;
class LineRenderer;
class ParticleSystem;
class RotationTween;
class ScaleTween;
class ShotPattern;
}  // namespace engine

namespace korvane {

class BossSwordSaintAction;
class BossSwordSaintComboSwordController;
class BossSwordSaintGunSwordController;
class BossSwordSaintLockSwordController;
class BossSwordSaintSpinSword;
class BossSwordSaintSpinSwordController;
class BossSwordSaintWindThrushController;
class BossSwordSlashingUltimate;
class UbhNwayShot;

class UbhShotCtrl;

// The big eye that stands in for the shrunken body during an override.
class AnimBigEyeController : public Component {
 public:
  void Attack_Step1();

  void OnStarted() override;
  static void Describe(Schema<AnimBigEyeController>& s);

  Ref<Animator> anim;
};

// The animators of the aura and the four hands; each attack pose returns to idle after its own time.
class BossSwordSaintAnimController : public Component {
 public:
  void LockSword_Attack();
  void LockSword_Idle();
  void WindThrushLeft_Attack() { WindThrushAttack(animHand_Left1); }
  void WindThrushRight_Attack() { WindThrushAttack(animHand_Right1); }
  void WindThrush_Idle();
  void SpinWord_Attack();
  void DeActiveHand1();
  void SpinWord_Idle();
  void ComboSwordLeft_Attack1_Long();
  void ComboSwordRight_Attack1_Long();
  void ComboSwordLeft_Attack1() { ComboAttack(animHand_Left2, "isAttack1", kSwing); }
  void ComboSwordRight_Attack1() { ComboAttack(animHand_Right2, "isAttack1", kSwing); }
  void ComboSwordLeft_Attack2() { ComboAttack(animHand_Left2, "isAttack3", kLongSwing); }
  void ComboSwordRight_Attack2();
  void ComboSword_Idle();
  void DeActiveHand2();
  void StabbSword();
  void ActiveGameObj();
  // The first pair is away, throwing the spinning sword.
  bool IsDeAvtiveHand1() const;

  static void Describe(Schema<BossSwordSaintAnimController>& s);

  Ref<Animator> animAura, animHand_Left1, animHand_Left2, animHand_Right1, animHand_Right2;
  Ref<ParticleSystem> effectSmokeHand_Left, effectSmokeHand_Right;
  Ref<Object> Aura, handLeft1, handLeft2, handRight1, handRight2;

 private:
  static constexpr float kSwing = 2.4f, kLongSwing = 2.32f;
  void WindThrushAttack(const Ref<Animator>& hand);
  void ComboAttack(const Ref<Animator>& hand, std::string_view trigger, float seconds);
};

// The walls at the screen's edges that the spinning sword bounces off.
class BossSwordSaintBound : public Component {
 public:
  void OnStarted() override;
  static void Describe(Schema<BossSwordSaintBound>& s);

  Ref<Object> leftBound, rightBound, topBound, bottomBound;
};

struct ComboSwordData {
  static void Describe(Schema<ComboSwordData>& s);

  int numberSword = 3;
  // The extra wait after each move; at least numberSword of them.
  std::vector<float> timeDelay;
};

class BossSwordSaintAction : public WorldBossAction {
 public:
  BossSwordSaintAction();

  void ActiveBoss();
  void LockSword();
  void WindThrush();
  void SpinningSword();
  void ComboSword() { StartRoutine(StartComboSword()); }
  void SwordLeftHand();
  void SwordRightHand();
  void SwordTwoHand();
  void StabbSword();
  void BigEyeAction();
  void Override_Step1();
  void Override_Step2();

  void StartBossAction() override;
  void OnStarted() override;
  void OnDefeated() override;
  static void Describe(Schema<BossSwordSaintAction>& s);

  Ref<Object> player;
  Ref<BossSwordSaintAnimController> animBossController;
  Template lockSwordPrefab, windThrushPrefab, slashingSwordPrefab, gunSwordControllerPrefab,
      swordSpinControllerPrefab, bigEyePrefab, boundPrefab, effectTeleportGate;
  Ref<BossSwordSaintLockSwordController> lockSword;
  Ref<BossSwordSaintWindThrushController> windThrush;
  Ref<BossSwordSlashingUltimate> slashingSword;
  Ref<BossSwordSaintGunSwordController> gunSwordController;
  Ref<BossSwordSaintSpinSwordController> swordSpin;
  Ref<BossSwordSaintComboSwordController> bossSwordSaintCombo;
  Ref<AnimBigEyeController> bigEye;
  Ref<Object> bound;
  Ref<ParticleSystem> effectOverChange, effectOverride;
  Ref<ScaleTween> tweenScale;
  std::vector<ComboSwordData> comboSwordData{3};
  int tempOld = 0;

 protected:
  Routine PrepareOverride() override;
  void EndOverrideRun() override;

 private:
  Routine StartComboSword();
  void Grow(Vec3 from, Vec3 to, float seconds);
  void WindThrushNow();
  // What the end of an override restores: the body at full size, the big eye away, the boss on its way.
  void RestoreFromOverride();
  // Every sword, line and blade of the boss away, when it falls.
  void PutAwayWeapons();
  int OverrideCount(bool numberedFromZero);

  bool inOverride = false;
};

// A ring of swords that spins around the ship for a while, then strikes.
class BossSwordSaintLockSwordElement;
class BossSwordSaintLockSwordController : public Component {
 public:
  void AttackPlayer();

  void OnFrame() override;
  static void Describe(Schema<BossSwordSaintLockSwordController>& s);

  std::vector<Ref<BossSwordSaintLockSwordElement>> bossSwordSaintLockSwordElement;
  float timeStart = 1, timeEnd = 3;
  bool isLockPlayer = false;
  Ref<BossSwordSaintAction> bossSwordSaintAction;
  Ref<Object> player;
  Template effect;
  Ref<RotationTween> tweenRotation;
  // Marks the ring's middle from the end of the lock until the strike is over.
  Ref<Object> danger;
};

class BossSwordSaintLockSwordElement : public Component {
 public:
  void Restart();
  void LockPlayerPhase1();
  void LockPlayerPhase2();
  void LockPlayerPhase3();
  void FollowPlayer();
  void FindPlayer();

  void OnStarted() override;
  void OnDisabled() override;
  static void Describe(Schema<BossSwordSaintLockSwordElement>& s);

  Ref<BossSwordSaintLockSwordController> bossSwordSaintLockSwordController;
  float timeDuration = 0.75f;
  Ref<BoxCollider> boxCollider2D;
  Vec3 positionCache{0};
  Vec3 direction{1, 0, 0};
  Quat rotationOrigi = kNoRotation;
  Ref<TrailRenderer> trailRenderer;
  float timeFollow = 1;
  float initialVelocity = 2, acceleration = 6, speedRotation = 4;
  float _currentVelocity = 0;
  Ref<Object> m_target;
  Ref<Object> playerTarget;

 private:
  Routine Fly();
  void Trail(bool on);
  void EndFlight();
};

// Swords that appear in volleys during the override, aim at the ship and fire.
class BossSwordSaintGunSwordElement;
class BossSwordSaintGunSwordController : public Component {
 public:
  Routine ShootBullet(Ref<AnimBigEyeController> eye);
  void StartShootBullet(Ref<AnimBigEyeController> eye) { StartRoutine(ShootBullet(eye)); }

  void OnStarted() override;
  static void Describe(Schema<BossSwordSaintGunSwordController>& s);

  int numberShoot = 3;
  int numberSword = 4;
  float timeLookPlayer = 1;
  float timeDelay = 2.5f;
  std::vector<Ref<BossSwordSaintGunSwordElement>> bossSwordSaintGunSwordElement;
};

class BossSwordSaintGunSwordElement : public Component {
 public:
  void ShootBullet();
  void DeActiveGameObj();

  void OnEnabled() override;
  void OnFrame() override;
  static void Describe(Schema<BossSwordSaintGunSwordElement>& s);

  Ref<BossSwordSaintGunSwordController> bossSwordSaintGunSwordController;
  Ref<UbhShotCtrl> gun;
  bool isLookPlayer = false;
  Ref<Object> player;
  Quat rotationOrigi = kNoRotation;
  Ref<ShotPattern> ubhBaseShot;
};

// Lowers a spinning blade below the boss and fires its gun.
class BossSwordSaintSpinSwordController : public Component {
 public:
  void ShootBullet();
  void DeActiveObj();

  void OnEnabled() override;
  static void Describe(Schema<BossSwordSaintSpinSwordController>& s);

  Ref<UbhShotCtrl> gun;
  // The sword that the attack throws at its end.
  Ref<BossSwordSaintSpinSword> thrown;
  float timeDelayShootMin = 0.2f, timeDelayShootMax = 0.6f;
  Ref<Object> swordSpin;
  Ref<RotationTween> tweenRotation;
};

// A sword thrown at the ship's half of the screen that bounces off the walls until its time is up.
class BossSwordSaintSpinSword : public Component {
 public:
  void Bounce(Vec2 normal);

  void OnEnabled() override;
  void OnFrame() override;
  void OnContactEnter(const Contact& contact) override;
  static void Describe(Schema<BossSwordSaintSpinSword>& s);

  float count_phase1 = 6, count_phase2 = 8, count_phase3 = 10;
  float count = 0;
  Ref<Object> player;
  float dem = 0;
  float minVelocity = 5;
  Ref<Collider> circleCollider2D;
  Vec2 lastFrameVelocity{0};
  Ref<Body> rigid;
  Template gunReflectSwordSpinPrefab;
  Ref<Object> gunReflectSwordSpin;
  Ref<BossSwordSaintAction> bossSwordSaintAction;
  bool isStart = false;

 private:
  bool timeUp = false;
  // It leaves from where the blade hangs, and then flies free of the boss.
  Ref<Object> launcher;
  Vec3 launchPoint{0};
};

// Swords that step round an arc of four points; the Space key starts and stops them.
class BossSwordSaintSwordAroundElement;
class BossSwordSaintSwordAroundController : public Component {
 public:
  void Around();
  void StopAround();
  void ResumeAround();
  static void Swap(Ref<BossSwordSaintSwordAroundElement>& a, Ref<BossSwordSaintSwordAroundElement>& b);

  static void Describe(Schema<BossSwordSaintSwordAroundController>& s);

  std::vector<Ref<BossSwordSaintSwordAroundElement>> SwordElement;
};

class BossSwordSaintSwordAroundElement : public Component {
 public:
  bool IsRotation() const { return isRotation; }
  void SetIsRotation(bool on);
  void Resume();
  Routine AroundPoint();

  void OnStarted() override;
  void OnFrame() override;
  static void Describe(Schema<BossSwordSaintSwordAroundElement>& s);

  std::vector<Vec3> arrPointRound;
  std::vector<Vec3> arrRotationAround;
  int index = 0;
  int indexTemp = 0;

 private:
  void Step(int point);

  bool isRotation = false;
};

// The lower right hand's thrust at the ship.
class BossSwordSaintComboSwordController : public Component {
 public:
  void ComboSword();
  void ComboSword_Step1();
  void ComboSword_Step2();
  void ComboSword_Step3();

  void OnFrame() override;
  static void Describe(Schema<BossSwordSaintComboSwordController>& s);

  Ref<Object> element1, elementBlade, blade;
  Ref<BossSwordSaintAction> bossSwordSaintAction;
  Ref<Object> player;
  Ref<Animator> animHand;
  bool isLockPlayer = false;
  Vec3 origiPositionElement1{0}, origiPositionElementBlade{0};
  // Marks where the thrust will strike until it draws back.
  Ref<Object> danger;

 private:
  Vec3 target{0};
};

// A row of blades above the top edge that sweep to and fro and fire down.
class BossSwordSaintWindThrushElement;
class BossSwordSaintWindThrushController : public Component {
 public:
  void WindThrushAction() { StartRoutine(StartWindThrushAction()); }
  Routine StartWindThrushAction();

  void OnCreated() override;
  static void Describe(Schema<BossSwordSaintWindThrushController>& s);

  std::vector<Ref<BossSwordSaintWindThrushElement>> bossSwordSaintWindThrushElement;
  float timeStart = 1, timeEnd = 2;
  float timeDelay = 0;
  Ref<BossSwordSaintAction> bossSwordSaintAction;
  float timeBetween = 1;
};

class BossSwordSaintWindThrushElement : public Component {
 public:
  void WindThrushStep1();
  void WindThrushStep2();
  void WindThrushStep3();

  void OnEnabled() override;
  static void Describe(Schema<BossSwordSaintWindThrushElement>& s);

  Ref<BossSwordSaintWindThrushController> bossSwordSaintWindThrushController;
  Vec3 pointStart{0}, pointEnd{0};
  Ref<UbhShotCtrl> gun;
  Ref<UbhNwayShot> bullet;
  Template bulletBossSwordSaintWindThrush_Phase1, bulletBossSwordSaintWindThrush_Phase2,
      bulletBossSwordSaintWindThrush_Phase3;
  Vec3 localPosition{0};

 private:
  Tween sweep;
};

// One slash of the ultimate: a warning line, then a blade with an edge along the line.
class BossSwordSlashingElement : public Component {
 public:
  void SlashingBlade();
  Routine StartActiveBlade();
  static std::vector<Vec2> ConvertArray(const std::vector<Vec3>& points);

  void OnStarted() override;
  static void Describe(Schema<BossSwordSlashingElement>& s);

  Vec3 startPoint{0}, endPoint{0};
  Ref<LineRenderer> sign;
  Ref<EdgeCollider> edgeCollider;
  Ref<TrailRenderer> trail;
  std::vector<Vec3> temp{2, Vec3{0}};
};

// The big eye's slashes: rows of lines across the field, two of each row crossing at the ship.
class BossSwordSlashingUltimate : public Component {
 public:
  struct Point {
    Vec3 startPoint{0}, endPoint{0};
  };

  void StartAction(Ref<AnimBigEyeController> eye);
  Routine SlashingAction(Ref<AnimBigEyeController> eye);
  Routine SlashingActionStep1();
  Routine SlashingActionStep2();
  // The warning lines away.
  void HideSigns();

  void OnStarted() override;
  static void Describe(Schema<BossSwordSlashingUltimate>& s);

  float timeDelay = 1;
  int numberSlashing = 4;
  int numberAction = 1;
  std::vector<Ref<BossSwordSlashingElement>> enemySlashingElements;
  int count = 0;
  Ref<Object> player;
  std::vector<std::vector<Point>> listPoint;
  Vec3 pointStart{0}, pointEnd{0};

 private:
  void Generate(int index, int aimed);
};

}  // namespace korvane
