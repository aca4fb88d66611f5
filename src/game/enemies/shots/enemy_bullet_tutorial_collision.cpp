#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "game/fight/battle.h"
#include "game/fight/main_scene.h"
#include "game/fight/player_controller.h"
#include "game/fight/player_init.h"
#include "game/fight/ships/aircraft.h"

namespace korvane {
namespace {

constexpr int kEveryLife = 9999;

// The tutorial's deadly shot. There it takes every life that the ship has, elsewhere one.
class EnemyBulletTutorialCollision : public Component {
 public:
  void OnTriggerEnter(Collider& other) override {
    if (!other.HasTag(Tags::kPlayer) || !IsLevelPlaying() || MainScene::Instance()->bossDead) return;
    const Ref<Aircraft> ship = other.GetComponent<Aircraft>();
    if (!ship || ship->IsShielded()) return;
    if (GameContext::inSceneTutorial()) ship->playerInitScript->ChangeNumberLife(-kEveryLife);
    ship->playerControllerKorvaneScript->PlayerDie(false);
  }
};

REGISTER_COMPONENT(EnemyBulletTutorialCollision);

}  // namespace
}  // namespace korvane
