// A living bomb: it stops, watches the ship, dives to where the ship was, and explodes there.
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "game/enemies/hunter.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "kit/fu.h"

namespace korvane {
namespace {

constexpr float kWatchingSeconds = 1.5f;
constexpr float kDyingSeconds = 0.2f;
constexpr float kArrivalDistance = 0.2f;

}  // namespace

class ButterflyBombController : public Hunter {
 public:
  void StartFindPlayerAction() {
    // A second call in the same life would start a rival dive, so it is ignored.
    if (BeginOnce()) StartRoutine(Attack());
  }

  // Attack may be cut short before it hides the marker itself.
  void OnDisabled() override { warning->SetActive(false); }
  static void Describe(Schema<ButterflyBombController>& s);

 private:
  Routine Attack();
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
  Mover().Stop();
  co_await Watch(kWatchingSeconds, speedLookAt);
  SetTrigger("isAttack1");
  warning->SetActive(true);
  // The target is fixed as the dive begins. Without a ship it is the bomb's own place, so the
  // distance is 0, the dive ends at once and the fuse burns here.
  co_await DiveTo(ShipPosition().value_or(object->Position2D()));
  SetTrigger("isAttack2");
  co_await Seconds(timeBomb);
  warning->SetActive(false);
  Fu::SpawnExplosion(effect, object->Position());
  // Leaves the blast a moment before the enemy goes.
  co_await Seconds(kDyingSeconds);
  enemy->Die(EnemyKilledBy::Player);
}

Routine ButterflyBombController::DiveTo(Vec2 target) {
  float speedAdd = 1;
  // The dive ends only by arrival, within 0.2 of the target; leaving the screen changes the way it
  // moves but does not stop it.
  while (glm::distance(object->Position2D(), target) >= kArrivalDistance) {
    if (enemy->enemyInScreen) {
      Face(target);
      RushTowards(target, normalSpeed, speedAdd);
    } else {
      // Off the screen the bomb flies straight ahead at its plain speed, and a later rush starts
      // again from 1.
      speedAdd = 1;
      object->Move(-object->Up() * normalSpeed * Time::Delta());
    }
    // Set again each frame, so that the marker stays on the target while the bomb moves.
    warning->SetPosition2D(target);
    co_await NextFrame();
  }
  // Back to its resting place, ready for the next use.
  warning->SetLocalPosition2D({0, 0});
}

void ButterflyBombController::Describe(Schema<ButterflyBombController>& s) {
  s.Base<EnemyAbility>().Fields(FIELD(speedLookAt), FIELD(normalSpeed), FIELD(timeBomb),
                                FIELD(effect).Required(), FIELD(warning).Required());
  s.Operations(OP(StartFindPlayerAction));
}
REGISTER_COMPONENT(ButterflyBombController);

}  // namespace korvane
