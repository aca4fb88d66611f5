// The Matriarch. She has swinging cannons, jaws that spit at the ship, and a sweeping beam from her eye. With
// a third of her hit points left she flees, sheds her shell and fights on, faster.
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/tween/tween_components.h"
#include "game/bosses/boss_action.h"
#include "game/bosses/boss_collision.h"
#include "game/bosses/weapons/sweeping_laser_gun.h"

namespace korvane {

struct Boss1Collision : BossCollision {
  Boss1Collision()
      : BossCollision({.fightsAssault = true, .changesForm = true, .changesFormUnheard = true}) {}
};
REGISTER_COMPONENT(Boss1Collision);

struct Boss1GunTarger : BossGun {
  Boss1GunTarger() : BossGun({.windUp = 2}) {}
};
REGISTER_COMPONENT(Boss1GunTarger);

// Fires for as long as its emitters swing.
class Boss1MainWeanponGun : public BossGun {
 public:
  Boss1MainWeanponGun() : BossGun({.windUp = 2}) {}

  void ShootMainWeaponStep2() override {
    BossGun::ShootMainWeaponStep2();
    tweenRotUbhShot->Restart();
  }

  // Also calls off a volley that is still winding up.
  void StopShootMainWeapon() override {
    StopAllRoutines();
    BossGun::StopShootMainWeapon();
    HideEffects(effectStep1Gun);
    StopSwing();
    ChangeAnim_Atk_To_Idle();
  }

  void OnDisabled() override {
    BossGun::OnDisabled();
    StopSwing();
  }

  static void Describe(Schema<Boss1MainWeanponGun>& s) {
    s.Base<BossGun>().Fields(FIELD(tweenRotUbhShot).Required());
  }

 private:
  void StopSwing() {
    tweenRotUbhShot->SetEnabled(false);
    tweenRotUbhShot->object->SetLocalAngle(0);
  }

  Ref<RotationTween> tweenRotUbhShot;
};
REGISTER_COMPONENT(Boss1MainWeanponGun);

// In her first form she stands still while it burns.
class Boss1LaserGun : public SweepingLaserGun {
  void StopShootLaser() override {
    SweepingLaserGun::StopShootLaser();
    const Ref<BossAction> boss = object->GetComponentInParent<BossAction>();
    if (!boss->bossDamged) boss->M_SplineMove()->Resume();
  }
};
REGISTER_COMPONENT(Boss1LaserGun);

class Boss1Action : public BossAction {
 public:
  void ShootMainWeaponForm1() {
    if (!bossDamged) boss1MainWeanponGun->ShootMainWeaponStep1();
  }

  void ShootMainWeaponForm2() {
    if (FightsInSecondForm()) boss1MainWeanponGun->ShootMainWeaponStep1();
  }

  void ShootLaserForm1() {
    if (bossDamged || !OrderLaser()) return;
    Log::Error("ShootLaserForm1 ");
    M_SplineMove()->Pause();
  }

  void ShootLaserForm2() {
    if (FightsInSecondForm()) OrderLaser();
  }

  void ShootTarget(int timeDelay) { StartWeapon("Target", timeDelay, boss1ShootTarget); }

  void BossForm1_To_Form2() {
    if (!bossDamged || std::exchange(enemyTransformed, true)) return;
    enemyTransforming = true;
    M_SplineMove()->speed = speedEnd;
    M_SplineMove()->Pause();
    boss1LaserGun->FinishTweenShootLaser();
    boss1MainWeanponGun->StopShootMainWeapon();
    animBoss1->SetTrigger("isTransform");
  }

  void FinishTransformation() {
    enemyTransforming = false;
    animBoss1->SetTrigger("isForm2");
    M_SplineMove()->Resume();
    SetHittable(!bossFx);
  }

  void Restart() override {
    BossAction::Restart();
    enemyTransforming = enemyTransformed = false;
    numShootLaser = 0;
  }

  // She cannot be hit until she has transformed.
  void OnFormChanged() override {
    if (currentHP < 1) return;
    SetHittable(false);
    SetNextPath();
  }

  void OnDefeated() override { boss1LaserGun->StopShootLaserWhenDie(); }

  static void Describe(Schema<Boss1Action>& s) {
    s.Base<BossAction>().Fields(FIELD(boss1ShootTarget).Required(), FIELD(boss1MainWeanponGun).Required(),
                                FIELD(boss1LaserGun).Required(), FIELD(animBoss1).Required(),
                                FIELD(speedEnd));
    s.Operations(OP(ShootMainWeaponForm1), OP(ShootMainWeaponForm2), OP(ShootLaserForm1), OP(ShootLaserForm2),
                 OP(ShootTarget), OP(BossForm1_To_Form2));
  }

 private:
  bool FightsInSecondForm() const { return bossDamged && !enemyTransforming; }

  // The first order of a life is only counted.
  bool OrderLaser() {
    if (numShootLaser++ == 0) return false;
    boss1LaserGun->ShootLaserStep1();
    return true;
  }

  Ref<Boss1GunTarger> boss1ShootTarget;
  Ref<Boss1MainWeanponGun> boss1MainWeanponGun;
  Ref<Boss1LaserGun> boss1LaserGun;
  Ref<Animator> animBoss1;
  // Her speed in the second form.
  float speedEnd = 2;

  bool enemyTransforming = false;
  bool enemyTransformed = false;
  int numShootLaser = 0;
};
REGISTER_COMPONENT(Boss1Action);

// Takes the event at the end of the transformation's clip.
class Boss1ChangeAnimation : public Component {
 public:
  void Form1_To_Form2_Complete() {
    effectForm2->SetActive(true);
    object->GetComponentInParent<Boss1Action>()->FinishTransformation();
  }

  void OnDisabled() override { effectForm2->SetActive(false); }

  static void Describe(Schema<Boss1ChangeAnimation>& s) {
    s.Base<Component>().Fields(FIELD(effectForm2).Required());
    s.Operations(OP(Form1_To_Form2_Complete));
  }

 private:
  Ref<Object> effectForm2;
};
REGISTER_COMPONENT(Boss1ChangeAnimation);

}  // namespace korvane
