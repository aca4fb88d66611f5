// A living bomb: it stops, watches the ship, dives to where the ship was, and explodes there.
#include "core/util/helper_hask.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "game/enemies/enemy_ability.h"
#include "game/level/enemy/enemy_action_2017.h"
#include "kit/fu.h"

namespace korvane {
namespace {

constexpr float kWatchingSeconds = 1.5f;
constexpr float kDyingSeconds = 0.2f;
// The share of its first speed that the dive gains each second.
constexpr float kAcceleration = 1.2f;
constexpr float kArrivalDistance = 0.2f;

}  // namespace

class ButterflyBombController : public EnemyAbility {
 public:
  void StartFindPlayerAction() {
    if (BeginOnce()) StartRoutine(Attack());
  }

  void OnDisabled() override { warning->SetActive(false); }
  static void Describe(Schema<ButterflyBombController>& s);

 private:
  Routine Attack();
  Routine WatchShip();
  Routine DiveTo(Vec2 target);

  float speedLookAt = 6;
  float normalSpeed = 4;
  // From its arrival to the blast.
  float timeBomb = 0.75f;
  Template effect;
  // Marks the blast's place from the start of the dive.
  Ref<Object> warning;
};

Routine ButterflyBombController::Attack() {
  enemy->M_SplineMove()->Stop();
  co_await WatchShip();
  SetTrigger("isAttack1");
  warning->SetActive(true);
  co_await DiveTo(ShipPosition().value_or(object->Position2D()));
  SetTrigger("isAttack2");
  co_await Seconds(timeBomb);
  warning->SetActive(false);
  Fu::SpawnExplosion(effect, object->Position());
  co_await Seconds(kDyingSeconds);
  enemy->Die(EnemyKilledBy::Player);
}

Routine ButterflyBombController::WatchShip() {
  const double end = Time::Now() + kWatchingSeconds;
  while (Time::Now() < end) {
    if (const std::optional<Vec2> ship = ShipPosition())
      HelperHask::LookAtToPosition(*ship, object, speedLookAt);
    co_await NextFrame();
  }
}

Routine ButterflyBombController::DiveTo(Vec2 target) {
  float speedAdd = 1;
  while (glm::distance(object->Position2D(), target) >= kArrivalDistance) {
    if (enemy->enemyInScreen) {
      speedAdd += kAcceleration * Time::Delta();
      object->SetAngle(AngleOf(object->Position2D() - target));
      object->SetPosition(
          MoveTowards(object->Position(), {target, 0}, normalSpeed * speedAdd * Time::Delta()));
    } else {
      speedAdd = 1;
      object->Move(-object->Up() * normalSpeed * Time::Delta());
    }
    warning->SetPosition2D(target);
    co_await NextFrame();
  }
  warning->SetLocalPosition2D({0, 0});
}

void ButterflyBombController::Describe(Schema<ButterflyBombController>& s) {
  s.Base<EnemyAbility>().Fields(FIELD(speedLookAt), FIELD(normalSpeed), FIELD(timeBomb),
                                FIELD(effect).Required(), FIELD(warning).Required());
  s.Operations(OP(StartFindPlayerAction));
}
REGISTER_COMPONENT(ButterflyBombController);

}  // namespace korvane
