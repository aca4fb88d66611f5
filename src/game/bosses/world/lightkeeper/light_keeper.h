// Light Keeper, the boss of world 16. In its normal form it sprays holy particles and feathers, aims a beam
// that bounces off the walls, glitches to the middle of the screen to fire a turning ring of lasers, summons
// heat shocks and sweeps a cannon beam across the screen. Its overrides are shield phases: it flies to the
// top, takes its second form behind a shield with hit points of its own, and attacks with god eyes, zones of
// divine punishment and elimination beams. Broken, the shield sends it back to its normal list; held to the
// end of the list, it punishes the player with every zone in turn and heals a fifth of its hit points.
#pragma once

#include "game/bosses/weapons/reflecting_ray.h"
#include "game/bosses/world/world_boss_action.h"

namespace engine {
class Animator;
class CircleCollider;
class EdgeCollider;
class LineRenderer;
class ParticleSystem;
class RotationTween;
class AlphaTween;
}  // namespace engine

namespace korvane {

class BossLightKeeperAction;
class BossLightKeeperSurpriseAttackController;
class EnemyBeam;

// The six animators of its body, in two forms: Y, its own, and R, that of its shield phases.
class BossLightKeeperAnimController : public Component {
 public:
  void HandYChangeAttack1();
  void HandYChangeAttack2() { Hand("isAttack2FY"); }
  void HandYChangeAttack3() { Hand("isAttack3FY"); }
  void HandRChangeAttack1();
  void HandRChangeAttack2() { Hand("isAttack2FR"); }
  void HandRChangeAttack3() { Hand("isAttack3FR"); }
  void HandChangeIdle() { Hand("isIdle"); }
  void BodyTranYtoR() { Flag({animBody}, true); }
  void BodyTranRtoY() { Flag({animBody}, false); }
  void HandTranYtoR() { Flag({animHand}, true); }
  void HandTranRtoF() { Flag({animHand}, false); }
  void WingTranYtoR() { Flag({animWingLeft, animWingRight}, true); }
  void WingTranRtoY() { Flag({animWingLeft, animWingRight}, false); }
  void EyeTranYtoR() { Flag({animEyeLeft, animEyeRight}, true); }
  void EyeTranRtoY() { Flag({animEyeLeft, animEyeRight}, false); }
  void AnimIdleFY();
  void AnimIdleFR();
  void AnimGlitchUp();
  void AnimGlitchDown();
  Routine ChangeAnimToOverride();
  Routine ChangeAnimToNormal();

  static void Describe(Schema<BossLightKeeperAnimController>& s);

  Ref<Animator> animBody;
  Ref<Animator> animHand;
  Ref<Animator> animWingLeft;
  Ref<Animator> animWingRight;
  Ref<Animator> animEyeLeft;
  Ref<Animator> animEyeRight;
  bool isGlitch = false;

 private:
  void Hand(std::string_view trigger);
  void Flag(std::initializer_list<Ref<Animator>> animators, bool isR);
  void PlayAll(std::string_view body, std::string_view hand, std::string_view wing, std::string_view eye);
};

// The bubble of a shield phase: it takes the shots while the body cannot be hit, and its fill lies over the
// boss bar from where the boss stands.
class BossLightKeeperShieldController : public EnemyCollisionBase {
 public:
  void ResetData();
  void TakeDamage(int damage, bool fromServer) override;
  void LaserOnOnLaserHitTriggeredEnemy(int laserPower) override;
  void Pool_EffectDie() override;

  void OnCreated() override;
  static void Describe(Schema<BossLightKeeperShieldController>& s);

  Ref<BossLightKeeperAction> bossLightKeeperAction;
  Ref<ParticleSystem> fx_Shield;
  Ref<ParticleSystem> fx_BreakShield;
  Ref<ParticleSystem> fx_ExpShield;
  Ref<CircleCollider> circleCollider;
  int maxHpShield = 0;
  int currentHpShield = 0;
  bool isShieldCoreDie = true;

 private:
  void Break();

  // By phase: the shield's own share of the boss's hit points, and where on the bar it sits; in percent.
  std::vector<float> percentHPShieldByPhase;
  std::vector<float> percentHPBoss;
  Vec3 offsetEffect{0};
  float temp = 0;
};

// The beam aimed at the ship, which turns after it while it burns.
class BossLightKeeperDivineLight : public RayCastReflection {
 public:
  BossLightKeeperDivineLight() { speedRotate = 0.3f; }
};

// One of the beams fired together in random directions.
class BossLightKeeperElimination : public RayCastReflection {
 public:
  BossLightKeeperElimination() { isRotate = false; }
  void Elimination_Step1();
  void Elimination_Step2() { Burn(); }
  void Elimination_Step3() {
    DivineLight_Step3();
    OnBurntOut();
  }
  void SetData(float warning, float active);

  static void Describe(Schema<BossLightKeeperElimination>& s);

  Ref<BossLightKeeperSurpriseAttackController> bossLightKeeperSurpriseAttackController;
  Ref<BossLightKeeperAnimController> bossLightKeeperAnimController;

 protected:
  void OnBurntOut() override;
};

// One laser of the ring.
class BossLightKeeperSurpriseAttackElement : public Component {
 public:
  void StartShootLaserStep1();
  void StartShootLaserStep2();
  void StartShootLaserStep3();
  // Out at once; the boss still goes back to where it was when the laser would have ended.
  void CutShort();
  void OnCreated() override;
  void OnDisabled() override;
  static void Describe(Schema<BossLightKeeperSurpriseAttackElement>& s);

  float timeShoot = 2;
  Ref<EnemyBeam> spriteBasedLaser;
  Ref<BossLightKeeperSurpriseAttackController> bossLightKeeperSurpriseAttackController;
  Ref<Object> sign;

 private:
  bool isCut = false;
};

// The turning ring of lasers, and the elimination beams.
class BossLightKeeperSurpriseAttackController : public Component {
 public:
  void StartShootLaserSurpriseAttack();
  void StartShootLaserElimination(float timeWarning, float timeActiveLaser);
  void SetTurnSeconds(float seconds);
  void ResumeTurning();
  // Its phase is over: every laser and beam goes out.
  void CutShort();

  void OnStarted() override;
  static void Describe(Schema<BossLightKeeperSurpriseAttackController>& s);

  Ref<BossLightKeeperAnimController> bossLightKeeperAnimController;
  std::vector<Ref<BossLightKeeperSurpriseAttackElement>> bossLightKeeperSurpriseAttackElements;
  std::vector<Ref<BossLightKeeperElimination>> bossLightKeeperElimination;
  Ref<RotationTween> tweenRotation;
  Ref<BossLightKeeperAction> bossLightKeeperAction;
};

// Whether a ship at that distance from the middle is in the zone: 0 is the disc inside the first radius, 1
// the ring up to the second, and every other zone all beyond the third.
bool InPunishmentZone(const std::vector<float>& radii, int zone, float distance);

// The zones of divine punishment: a disc, a ring around it, and all that lies beyond, announced one at a time
// and deadly for a moment.
class BossLightKeeperDivinePunishment : public Component {
 public:
  void SetTime(float timeLife, float timeDelay);
  Routine PhaseCharge_Step1(int time);
  Routine PhaseCharge_Step1_EndOverride();
  void PlayerDie();

  void OnFrame() override;
  void OnDisabled() override;
  static void Describe(Schema<BossLightKeeperDivinePunishment>& s);

  bool isOpenCircle = false;
  int index = 0;

 private:
  void Announce(int zone);
  Routine PhaseCharge_Step2();
  Routine PhaseCharge_Step3();

  std::vector<float> radiusValues;
  float timeActiveCircle = 0.4f;
  // What announces each zone; its collider, in the Warning layer, covers the zone.
  std::vector<Ref<Object>> circleParticle;
  std::vector<Ref<Object>> openCircle;
  float timeDelay = 2.5f;
  int temp = 0;
  Ref<Object> player;
};

// The two words of a shield phase: the punishment when the shield rises, and "too weak" when it held.
class BossLightKeeperEffectDivinePunishControll : public Component {
 public:
  void SetActiveDivinePunish();
  void SetActiveTooWeak();
  void PlayDivinePunish();
  void PlayTooWeak();
  static void Describe(Schema<BossLightKeeperEffectDivinePunishControll>& s);

 private:
  void Play();

  Ref<ParticleSystem> fx_DivinePunish;
  Ref<Object> textDivinePunish;
  Ref<Object> textTooWeak;
};

// Eyes that track the ship behind a sign, then fire along their last aim.
class BossLightKeeperGodEyesLaser : public Component {
 public:
  void StartShootLaser_Step1();
  void OnCreated() override;
  void OnFrame() override;
  void OnDisabled() override;
  static void Describe(Schema<BossLightKeeperGodEyesLaser>& s);

  float timeShootLaser = 1.5f;

 private:
  Routine StartShootLaser_Step2();
  Routine StartShootLaser_Step3();
  Vec2 ToPlayer();

  Ref<EnemyBeam> lineBasedLaser;
  bool isFollowPlayer = false;
  Ref<Object> playerTransform;
  float speedFollowPlayer = 4;
  Ref<Object> sign;
};

class BossLightKeeperGodEyeLaserController : public Component {
 public:
  void StartLaser(int index);
  static void Describe(Schema<BossLightKeeperGodEyeLaserController>& s);

 private:
  Routine ShootLaser(int index);

  std::vector<Ref<BossLightKeeperGodEyesLaser>> bossLightKeeperGodEyesLasers;
};

// A beam down the whole height of the screen, fired in place or after a sweep.
class BossLightKeeperLaserCanon : public Component {
 public:
  NESTED_ENUM(TypeLaser, TypeA, TypeB);

  Routine StartLaser_Step1();
  void OnStarted() override;
  void OnFrame() override;
  void OnDisabled() override;
  static void Describe(Schema<BossLightKeeperLaserCanon>& s);

  TypeLaser typeLaser = TypeLaser::TypeA;

 private:
  Routine StartLaser_Step2();
  Routine StartLaser_Step3();
  Routine IncreasePoint(float point);
  void SetBeamEnds(float top, float bottom);

  bool isLookPosition = true;
  float speed = 0.04f;
  float timeShootLaser = 5.8f;
  Ref<EdgeCollider> edgeCollider2D;
  Ref<Object> warning;
  float anchorLeft = -3.6f;
  float anchorRight = 3.6f;
  bool isMove = false;
  bool isMoveLeft = false;
  Ref<ParticleSystem> fx_Charge;
  Ref<ParticleSystem> fx_Laser;
  std::vector<Ref<LineRenderer>> lineRenderers;
  float speedPointLine = 2;
  float minY = -6.4f;
  float maxY = 6.4f;
};

class BossLightKeeperAction : public WorldBossAction {
 public:
  BossLightKeeperAction();

  void HolyParticleShoot();
  void FeatherOfLight();
  void DivineLight();
  void SurpriseAttack();
  void HeatShockSummon();
  void LaserCannon();
  void HolyParticle();
  void ChasingFeatherOfLight();
  void GodOfEyes();
  void DivinePunishment();
  void Elimination();
  // Called by the shield when it breaks.
  void BreakShield();

  void OnStarted() override;
  static void Describe(Schema<BossLightKeeperAction>& s);

  Vec3 positionBoss{0};

 protected:
  Routine PrepareOverride() override;
  void EndOverrideRun() override;
  void OnActionsStopped() override;
  void OnDefeated() override;

 private:
  void ChangeAnimToOverride();
  Routine IncreaseHP();
  Ref<BossLightKeeperDivinePunishment> Circles();
  // The override entry of that name with the running number.
  const ActionInOverride* NextOverrideEntry(std::string_view name);

  Ref<BossLightKeeperSurpriseAttackController> bossLightKeeperSurpriseAttackController;
  Ref<BossLightKeeperGodEyeLaserController> bossLightKeeperGodEyesLaserController;
  Template bossLightKeeperDivinePunishmentPrefab;
  Ref<BossLightKeeperDivineLight> bossLightKeeperDivineLight;
  Ref<BossLightKeeperEffectDivinePunishControll> bossLightKeeperEffectDivinePunishControll;
  Ref<BossLightKeeperDivinePunishment> bossLightKeeperDivinePunishment;
  Ref<BossLightKeeperLaserCanon> bossLightKeeperLaserCanon;
  Ref<BossLightKeeperAnimController> bossLightKeeperAnimController;
  Template bossLightKeeperLaserCanonPrefab;
  Template bossLightKeeperEffectDivinePunishControllPrefab;
  Ref<BossLightKeeperShieldController> bossLightKeeperShieldController;
  Template boundLaserReflectPrefab;
  Ref<Object> boundLaserReflect;
  DisposableCoroutine a;
};

class BossLightKeeperCollision : public BossCollision {
 public:
  BossLightKeeperCollision() : BossCollision(kWorldBossHits) {}
};

}  // namespace korvane
