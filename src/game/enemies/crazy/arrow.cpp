// The crazy arrow turns after the ship and fires at it. In its crazy attack it looks at a fixed point
// instead, and swings from side to side as it fires. Its clips call the later steps.
#include "engine/content/schema.h"
#include "engine/tween/tween_components.h"
#include "game/enemies/aiming_rotator.h"
#include "game/enemies/crazy/crazy_enemy.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/shots/ubh_shot_ctrl.h"

namespace korvane {

class EnemyMuiTenXanhCrazy : public CrazyEnemy {
 public:
  EnemyMuiTenXanhCrazy() { tellsEachAttack = true; }

  void PauseAndShootLoop_New(float timeDelay) { PauseAndShootLoop(timeDelay); }

  void ChangeAnimAtk_Step2() {
    Strike();
    if (!isCrazy) return;
    tweenRotation->Restart();
    burstEnd = Delay(this, timeShootCrazy, [this] { ChangeAnimAtk_Step3(); });
  }

  void ChangeAnimAtk_Step3() {
    burstEnd.Dispose();
    for (const Ref<UbhShotCtrl>& gun : enemy->gunCtrlList)
      gun->StopShotRoutine();
    CalmDown();
    SetTrigger("isAttack3");
  }

  void OnEnabled() override {
    CrazyEnemy::OnEnabled();
    CalmDown();
  }

  static void Describe(Schema<EnemyMuiTenXanhCrazy>& s) {
    s.Base<CrazyEnemy>().Fields(FIELD(timeShootCrazy), FIELD(enemy_MuiTenXanh_Rotate).Required(),
                                FIELD(tweenPosition).Required(), FIELD(tweenRotation).Required());
    s.Operations(OP(PauseAndShootLoop_New), OP(ChangeAnimAtk_Step2), OP(ChangeAnimAtk_Step3));
  }

 private:
  void BeginAttack() override {
    SetTrigger("isAttack1");
    tweenPosition->Restart();
    enemy_MuiTenXanh_Rotate->isStartFollow = true;
    enemy_MuiTenXanh_Rotate->isFollowCrazy = isCrazy;
  }

  void CalmDown() {
    isCrazy = enemy_MuiTenXanh_Rotate->isFollowCrazy = false;
    tweenPosition->SetEnabled(false);
    tweenRotation->SetEnabled(false);
    tweenRotation->object->SetLocalRotation(kNoRotation);
  }

  float timeShootCrazy = 1;
  Ref<Enemy_MuiTenXanh_Rotate> enemy_MuiTenXanh_Rotate;
  Ref<PositionTween> tweenPosition;
  Ref<RotationTween> tweenRotation;

  DisposableCoroutine burstEnd;
};
REGISTER_COMPONENT(EnemyMuiTenXanhCrazy);

}  // namespace korvane
