// The Devil Octopus, the boss of world 17: a body, a mouth and two pairs of legs. It spits from its mouth,
// charges a second spit behind a glow, lashes with its first legs, and with its second legs fires two beams,
// mirror images of each other, that bounce off the sides of the screen (EnemyLaserReflect). Its phase table
// runs on the world bosses' engine; it is the one whose phase begins at its share as well as below it.
#pragma once

#include "game/bosses/world/world_boss_action.h"

namespace engine {
class Animator;
class ParticleSystem;
class RotationTween;
class ScaleTween;
}  // namespace engine

namespace korvane {

class EnemyLaserReflect;
class UbhShotCtrl;

// Drives the six animators: body, mouth, and both animators of each pair of legs.
class BossDevilOctopusChangeAnim : public Component {
 public:
  void Leg1Idle();
  void Leg2Idle();
  void MouthIdle();
  void Leg1ChangeAnimAtk1() { Legs1("isAttack1"); }
  void Leg1ChangeAnimAtk2() { Legs1("isAttack2"); }
  void Leg1ChangeAnimAtk3() { Legs1("isAttack3"); }
  void Leg1ChangeAnimAtkToIdle() { Legs1("isIdle"); }
  void Leg2ChangeAnimAtk1() { Legs2("isAttack1"); }
  void Leg2ChangeAnimAtk2() { Legs2("isAttack2"); }
  // The legs come back to rest 0.4 s later.
  void Leg2ChangeAnimAtk3();
  void Leg2ChangeAnimAtkToIdle() { Legs2("isIdle"); }
  void MouthChangeAnimAtk1_Up() { Mouth("isAtk1_Up"); }
  void MouthChangeAnimAtk1_Hold() { Mouth("isAtk1_Hold"); }
  void MouthChangeAnimAtk1_Down();
  void MouthChangeAnimAtk2_Up() { Mouth("isAtk2_Up"); }
  void MouthChangeAnimAtk2_Hold() { Mouth("isAtk2_Hold"); }
  void MouthChangeAnimAtk2_Down();
  void MouthChangeAnimToIdle();

  static void Describe(Schema<BossDevilOctopusChangeAnim>& s);

  Ref<Animator> animBody;
  Ref<Animator> animMouth;
  Ref<Animator> animLeg1Left;
  Ref<Animator> animLeg1Right;
  Ref<Animator> animLeg2Left;
  Ref<Animator> animLeg2Right;

 private:
  void Legs1(std::string_view trigger);
  void Legs2(std::string_view trigger);
  void Mouth(std::string_view trigger);
};

class BossDevilOctopusAction : public WorldBossAction {
 public:
  BossDevilOctopusAction();

  void StartBossAction() override;
  // Mouth attack 1, then the entry's shots.
  void Skill1(std::string_view actionName);
  // The charged mouth attack, then the entry's shots.
  void Skill2(std::string_view actionName);
  // The first legs lash, and the entry's shots.
  void Skill3(std::string_view actionName);
  // Both beams for 2.5 s, at one of the entry's angles.
  void Skill4(std::string_view actionName);
  void Pause();
  // To the middle of the screen in a second.
  void Blink();

  static void Describe(Schema<BossDevilOctopusAction>& s);

 protected:
  void OnActionsStopped() override;
  void OnDefeated() override;

 private:
  Routine StartSkill4(std::vector<int> angles);
  void HideLasers();

  Ref<EnemyLaserReflect> bossDevilOctopusLaserReflectLeft;
  Ref<EnemyLaserReflect> bossDevilOctopusLaserReflectRight;
  Ref<BossDevilOctopusChangeAnim> bossDevilOctopusChangeAnim;
  // The glows at the beams' roots.
  Ref<ParticleSystem> fx_StartLeft;
  Ref<ParticleSystem> fx_StartRight;
  // The glow of skill 2, in the mouth.
  Ref<ParticleSystem> fx_HoldSkill2;
};

// A spinning projectile that, after a while, starts guns of its own.
class BossDevilOctopusBulletRotation : public Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;
  static void Describe(Schema<BossDevilOctopusBulletRotation>& s);

 private:
  Ref<RotationTween> tweenRotation;
  Ref<ScaleTween> tweenScale;
  std::vector<Ref<UbhShotCtrl>> listGun;
  float timeMin = 1;
  float timeMax = 2;
  Ref<ParticleSystem> particleChild1;
  Ref<ParticleSystem> particleChild2;
};

// It flashes at a hit and dies in the dead zone.
class BossDevilOctopusCollision : public BossCollision {
 public:
  BossDevilOctopusCollision()
      : BossCollision(
            {.fightsAssault = true, .diesInDeadZone = true, .flashes = true, .phaseOnEveryHit = true}) {}
};

}  // namespace korvane
