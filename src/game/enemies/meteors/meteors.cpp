// Rocks that come down the screen. One kind sheds shots on its way; the other bursts when it is destroyed.
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "game/fight/battle.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/level/enemy/enemy_collision.h"

namespace korvane {
namespace {

// It outlives its death by this much, so that its guns can finish.
constexpr float kBurstingSeconds = 0.1f;
constexpr float kFuseSeconds = 0.5f;

}  // namespace

// A standard enemy that can fire without a wind-up.
class MeteorController : public EnemyAction2017 {
 public:
  void Shoot() override;
  void ChangeSpeed() override;
  bool AcceptsSupport() const override { return false; }
  void Change_Atk_To_Idle() { SetTrigger("isIdle"); }
  static void Describe(Schema<MeteorController>& s) {
    s.Base<EnemyAction2017>().Operations(OP(Change_Atk_To_Idle));
  }

 private:
  void SetTrigger(std::string_view pose) const {
    if (const Ref<Animator> anim = object->GetComponentInChildren<Animator>()) anim->SetTrigger(pose);
  }
};

class MeteorCollision : public HalfSharingCollision {
 public:
  // Stops, and bursts by itself.
  void ShootSelf();
  void HandleContact(Collider& other) override;
  static void Describe(Schema<MeteorCollision>& s) { s.Base<EnemyCollision>().Operations(OP(ShootSelf)); }

 private:
  void Perish(EnemyKilledBy cause) override;
};

void MeteorController::Shoot() {
  SetTrigger("isAttack1");
  if (!enemyInScreen) return;
  for (const Ref<UbhShotCtrl>& gun : gunCtrlList)
    gun->StartShotRoutine();
}

void MeteorController::ChangeSpeed() {
  // It would hang there, and nothing can shoot it down.
  if (newSpeed == 0) return Log::Error("Chua truyen` newSpeed vao` turn manager");
  EnemyAction2017::ChangeSpeed();
}

void MeteorCollision::ShootSelf() {
  Log::Error("ShootSelf");
  enemyObj->M_SplineMove()->Pause();
  Delay(this, kFuseSeconds, [this] {
    if (!std::exchange(enemyObj->fxDie, true)) Perish(EnemyKilledBy::Player);
  });
}

void MeteorCollision::HandleContact(Collider& other) {
  EnemyCollisionBase::HandleContact(other);
  if (other.HasTag(Tags::kDeadZone)) enemyObj->Die(EnemyKilledBy::Player);
}

void MeteorCollision::Perish(EnemyKilledBy cause) {
  enemyObj->Shoot();
  Pool_EffectDie();
  Delay(this, kBurstingSeconds, [this, cause] { enemyObj->Die(cause); }, TimeKind::Real);
}

REGISTER_COMPONENT(MeteorController);
REGISTER_COMPONENT(MeteorCollision);

}  // namespace korvane
