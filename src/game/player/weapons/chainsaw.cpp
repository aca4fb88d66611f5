// The saw of the chainsaw skill rises a fixed way, then spins in place for as long as the skill lasts.
#include "engine/content/schema.h"
#include "engine/shot/bullet.h"
#include "engine/time/local_clock.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/ships/aircraft.h"

namespace korvane {
namespace {

// By then its shot has placed it.
constexpr float kLaunchSeconds = 0.04f;
constexpr float kSpinSeconds = 3.5f;

}  // namespace

class BulletChainsawController : public Component {
 public:
  void OnEnabled() override { StartRoutine(RiseAndSpin()); }

  static void Describe(Schema<BulletChainsawController>& s) { s.Base<Component>().Fields(FIELD(posMove)); }

 private:
  Routine RiseAndSpin() {
    co_await RealSeconds(kLaunchSeconds);
    const float stopHeight = object->LocalPosition().y + posMove.y;
    co_await Until([this, stopHeight] { return object->LocalPosition().y >= stopHeight; });
    GetComponent<Bullet>()->Halt();
    const Ref<Aircraft> ship = AllPlayerManager::LocalShip();
    const float seconds = kSpinSeconds + (ship ? ship->SkillTimeBonus() : 0);
    co_await OnShotClock(GetComponent<LocalClock>(), seconds);
    Bullet::ReleaseOn(object);
  }

  Vec2 posMove{0, 3.8f};
};
REGISTER_COMPONENT(BulletChainsawController);

}  // namespace korvane
