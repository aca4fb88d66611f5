// Takes a standard enemy through its attack. It sits on the animated child: an action starts step 1, and the
// clips' events call the later steps, each of which sets the next trigger and starts or stops the guns.
#pragma once

#include <vector>

#include "game/fight/enemy/attack_steps.h"
#include "kit/delay.h"

namespace engine {
class Animator;
class ParticleSystem;
class TweenComponent;
}  // namespace engine

namespace korvane {

class EnemyAction2017;
class UbhShotCtrl;

class EnemyChangeAnimation : public Component {
 public:
  void ChangeAnim_Atk_Step1() { Attack(0); }
  void ChangeAnim_Atk_Step2() { Attack(1); }
  void ChangeAnim_Atk_Step3() { Attack(2); }
  void ChangeAnim_Atk_To_Idle() { Attack(3); }
  void ChangeAnimBigBugStep1() { Perform(BigBugSecondAttack()[0]); }
  void ChangeAnimBigBugStep2() { Perform(BigBugSecondAttack()[1]); }
  void ChangeAnimBigBugStep3() { Perform(BigBugSecondAttack()[2]); }
  void ChangeAnimBigBugIdle() { Perform(BigBugSecondAttack()[3]); }

  void ResetAnimator();
  // The current state, from its start.
  void ReplayState();
  bool GetBoolAnim(std::string_view name);
  void ChangeParameterAnimBoolTrue(std::string_view name);
  void ChangeParameterAnimBoolFalse(std::string_view name);

  // For trying an enemy out: it attacks every few seconds.
  void EnemyShootTest();
  void EnemyStopShoot();

  void OnCreated() override;
  static void Describe(Schema<EnemyChangeAnimation>& s);

 private:
  void Attack(int step);
  void Perform(const AttackStep& step);
  void WorkGuns(AttackStep::Guns order);
  void FollowUp(AttackStep::Then what);

  Ref<TweenComponent> tween_MuiTenXanh_Rung;
  Ref<ParticleSystem> fx_VirusCrazy;

  Ref<EnemyAction2017> enemyActionIns;
  Ref<Animator> anim;
  std::vector<Ref<UbhShotCtrl>> gunCtrlList;
  DisposableCoroutine pendingTest;
};

}  // namespace korvane
