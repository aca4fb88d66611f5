// The Leviathan's two kinds of egg: bullets that carry guns of their own.
#include "engine/content/schema.h"
#include "game/bosses/weapons/bullet_with_guns.h"
#include "game/fight/shots/ubh_shot_ctrl.h"

namespace korvane {
namespace {

constexpr float kBurstFuse = 1.5f;
constexpr float kBurstSeconds = 0.1f;
constexpr float kSpinnerFuse = 1.2f;

}  // namespace

// Bursts once.
class BulletBoss11OverrideController : public BulletWithGuns {
  Routine Hatch() override {
    co_await Seconds(kBurstFuse);
    gun.at(0)->StartShotRoutine();
    co_await Seconds(kBurstSeconds);
    ReleaseBullet();
  }
};
REGISTER_COMPONENT(BulletBoss11OverrideController);

// Fires its first gun for a while and then its second, at whose end content releases it.
class BulletBoss11EndOverride : public BulletWithGuns {
 public:
  static void Describe(Schema<BulletBoss11EndOverride>& s) {
    s.Base<BulletWithGuns>().Fields(FIELD(timeStep1), FIELD(timeDelay));
  }

 private:
  Routine Hatch() override {
    co_await Seconds(kSpinnerFuse);
    gun.at(0)->StartShotRoutine();
    co_await Seconds(timeStep1);
    gun.at(0)->StopShotRoutine();
    co_await Seconds(timeDelay);
    gun.at(1)->StartShotRoutine();
  }

  float timeStep1 = 2;
  float timeDelay = 0.75f;
};
REGISTER_COMPONENT(BulletBoss11EndOverride);

}  // namespace korvane
