// The saw leaves its path after a second and drifts straight on. It goes for a ship that comes near, ever
// faster.
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "game/enemies/hunter.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/ships/aircraft.h"

namespace korvane {
namespace {

constexpr float kSecondsOnPath = 1;
constexpr float kReach = 3;

}  // namespace

class EnemyAction_308LuoiCua : public Hunter {
 public:
  void OnEnabled() override {
    playerInZone = false;
    StartRoutine(StartFindPlayerAction());
  }

  static void Describe(Schema<EnemyAction_308LuoiCua>& s) {
    s.Base<EnemyAbility>().Fields(FIELD(normalSpeed));
  }

 private:
  Routine StartFindPlayerAction() {
    co_await Seconds(kSecondsOnPath);
    // The path mover must stop before the loop below starts to move the saw itself.
    Mover().Stop();
    while (true) {
      const Ref<Aircraft> ship = AllPlayerManager::LocalShip();
      if (ship && IsPrey(*ship)) {
        FollowTarget(ship->object->Position2D());
      } else {
        Drift();
      }
      co_await NextFrame();
    }
  }

  bool IsPrey(const Aircraft& ship) const {
    // A ship that is reloading is no prey, so a chase ends at once when that begins, even within
    // reach. A distance of exactly 3 is already too far.
    return !ship.aircraftIsReloading &&
           glm::distance(ship.object->Position2D(), object->Position2D()) < kReach;
  }

  void FollowTarget(Vec2 target) {
    // True only in the first frame of a chase, so the trigger fires once and the speed factor
    // starts again from 1 each time the ship is caught sight of.
    if (!std::exchange(playerInZone, true)) {
      speedAdd = 1;
      SetTrigger("isAttack1");
    }
    RushTowards(target, normalSpeed, speedAdd);
    Face(target);
  }

  void Drift() {
    if (std::exchange(playerInZone, false)) SetTrigger("isIdle");
    // It moves along its own downward direction, so after a chase it drifts on the way it was last
    // turned.
    object->Move(-object->Up() * normalSpeed * Time::Delta());
  }

  float normalSpeed = 2.5f;

  bool playerInZone = false;
  float speedAdd = 1;
};
REGISTER_COMPONENT(EnemyAction_308LuoiCua);

}  // namespace korvane
