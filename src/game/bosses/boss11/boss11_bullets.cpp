// The Leviathan's two kinds of egg: bullets that carry guns of their own.
#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "engine/shot/bullet.h"
#include "game/enemies/attached_effects.h"
#include "game/enemies/shots/ubh_shot_ctrl.h"

namespace korvane {
namespace {

constexpr float kBurstFuse = 1.5f;
constexpr float kBurstSeconds = 0.1f;
constexpr float kSpinnerFuse = 1.2f;

}  // namespace

class BulletWithGuns : public Component {
 public:
  void OnEnabled() override {
    ShowEffect(effect);
    StartRoutine(Hatch());
  }

  static void Describe(Schema<BulletWithGuns>& s) {
    s.Base<Component>().Fields(FIELD(gun).Required(), FIELD(effect));
    s.Operations(OP(ReleaseBullet));
  }

 protected:
  virtual Routine Hatch() = 0;
  void ReleaseBullet() { Bullet::ReleaseOn(object); }

  std::vector<Ref<UbhShotCtrl>> gun;

 private:
  Ref<ParticleSystem> effect;
};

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
