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

  // Only the first is the pulse's radius.
  std::vector<float> radiusValues = {2};
  float timeActiveCircle = 0.7f;
  // Shows from the start of the charge to the end of the pulse.
  Ref<Object> warning;
  Ref<ParticleSystem> fx_Circle;

  bool isOpenCircle = false;
};

void EnemyHeatShockController::OnFrame() {
  const Ref<Aircraft> ship = isOpenCircle && !radiusValues.empty() ? AllPlayerManager::LocalShip() : nullptr;
  if (ship && glm::distance(ship->object->Position2D(), object->Position2D()) < radiusValues.front())
    ship->HitByBeam();
}

// The circle plays as the charge begins; its template holds its fire until the pulse burns.
Routine EnemyHeatShockController::Pulse() {
  PausePath();
  SetTrigger("isAttack1");
  warning->SetActive(true);
  ShowEffect(fx_Circle);
  SetTrigger("isAttack2");
  co_await Seconds(kChargeSeconds);
  isOpenCircle = true;
  co_await Seconds(timeActiveCircle);
  SetTrigger("isAttack3");
  ResumePath();
  EndPulse();
}

void EnemyHeatShockController::EndPulse() {
  isOpenCircle = false;
  warning->SetActive(false);
  HideEffect(fx_Circle);
}

void EnemyHeatShockController::Describe(Schema<EnemyHeatShockController>& s) {
  s.Base<EnemyAbility>().Fields(FIELD(radiusValues), FIELD(timeActiveCircle), FIELD(warning).Required(),
                                FIELD(fx_Circle));
  s.Operations(OP(StartHeatShockLoop));
}
REGISTER_COMPONENT(EnemyHeatShockController);

}  // namespace korvane
