// The bee whose shield is held up by two cores. With both broken it hangs stunned and open to fire for a
// while; then all is whole again.
#include "engine/animation/animator.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "game/enemies/enemy_ability.h"
#include "game/enemies/enemy_limb.h"
#include "game/fight/enemy/enemy_action_2017.h"

namespace korvane {
namespace {

// It holds its fire for as long again as it was stunned, and this much more.
constexpr float kDazeSeconds = 0.5f;

}  // namespace

using EnemyOngShieldElement = EnemyLimb;
REGISTER_COMPONENT(EnemyOngShieldElement);

class EnemyOngShieldController : public EnemyAbility {
 public:
  void ShootLoop();
  // Each core's onBroken calls it.
  void HideShield();

  bool StunsEnemy() const override { return isStun; }
  void OnEnemyRestarted() override { SetStunned(false); }
  static void Describe(Schema<EnemyOngShieldController>& s);

 private:
  Routine Stun();
  void SetStunned(bool stunned);

  Ref<Object> shield;
  std::vector<Ref<EnemyOngShieldElement>> shieldElements;
  float timeStun = 3;
  float timeShootLoop = 3;

  bool isStun = false;
  DisposableCoroutine shooting;
};

void EnemyOngShieldController::ShootLoop() {
  if (isStun || shooting.IsPending()) return;
  shooting = DoActionEveryTime(this, timeShootLoop, [this] { enemy->Shoot(); }, {.doOnStart = true});
}

void EnemyOngShieldController::HideShield() {
  if (!std::ranges::all_of(shieldElements,
                           [](const Ref<EnemyOngShieldElement>& core) { return core->IsBroken(); }))
    return;
  StopAllRoutines();
  StartRoutine(Stun());
}

Routine EnemyOngShieldController::Stun() {
  SetStunned(true);
  PausePath();
  co_await Seconds(timeStun);
  SetStunned(false);
  ResumePath();
  for (const Ref<EnemyOngShieldElement>& core : shieldElements)
    core->ResetData();
  co_await Seconds(timeStun + kDazeSeconds);
  ShootLoop();
}

void EnemyOngShieldController::SetStunned(bool stunned) {
  isStun = stunned;
  anim->SetBool("isStun1", stunned);
  shield->SetActive(!stunned);
  for (const Ref<EnemyOngShieldElement>& core : shieldElements)
    core->object->SetActive(!stunned);
  // Lasers and missiles pass through the shield, and should go for the cores.
  enemy->GetComponent<Collider>()->SetEnabled(stunned);
}

void EnemyOngShieldController::Describe(Schema<EnemyOngShieldController>& s) {
  s.Base<EnemyAbility>().Fields(FIELD(shield).Required(), FIELD(shieldElements).Required(), FIELD(timeStun),
                                FIELD(timeShootLoop));
  s.Operations(OP(ShootLoop), OP(HideShield));
}
REGISTER_COMPONENT(EnemyOngShieldController);

}  // namespace korvane
