// Stops, marks a circle around itself, and then burns a ship that is still inside it.
#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "game/enemies/attached_effects.h"
#include "game/enemies/enemy_ability.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/ships/aircraft.h"

namespace korvane {
namespace {

constexpr float kChargeSeconds = 1.5f;

}  // namespace

class EnemyHeatShockController : public EnemyAbility {
 public:
  void StartHeatShockLoop(float timeLoop) {
    BeginLoop(timeLoop, [this] { StartRoutine(Pulse()); });
  }

  void OnFrame() override;
  void OnDisabled() override { EndPulse(); }
  static void Describe(Schema<EnemyHeatShockController>& s);

 private:
  Routine Pulse();
  void EndPulse();

  float radius = 2;
  float timeActiveCircle = 0.7f;
  // Shows from the start of the charge to the end of the pulse.
  Ref<Object> warning;
  Ref<ParticleSystem> fx_Circle;

  bool isOpenCircle = false;
};

void EnemyHeatShockController::OnFrame() {
  const Ref<Aircraft> ship = isOpenCircle ? AllPlayerManager::LocalShip() : nullptr;
  if (ship && glm::distance(ship->object->Position2D(), object->Position2D()) < radius) ship->HitByBeam();
}

Routine EnemyHeatShockController::Pulse() {
  PausePath();
  SetTrigger("isAttack1");
  warning->SetActive(true);
  co_await Seconds(kChargeSeconds);
  SetTrigger("isAttack2");
  ShowEffect(fx_Circle);
  isOpenCircle = true;
  co_await Seconds(timeActiveCircle);
  EndPulse();
  SetTrigger("isAttack3");
  ResumePath();
}

void EnemyHeatShockController::EndPulse() {
  isOpenCircle = false;
  warning->SetActive(false);
  HideEffect(fx_Circle);
}

void EnemyHeatShockController::Describe(Schema<EnemyHeatShockController>& s) {
  s.Base<EnemyAbility>().Fields(FIELD(radius), FIELD(timeActiveCircle), FIELD(warning).Required(),
                                FIELD(fx_Circle));
  s.Operations(OP(StartHeatShockLoop));
}
REGISTER_COMPONENT(EnemyHeatShockController);

}  // namespace korvane
