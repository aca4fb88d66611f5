// The spiders' silk: a bullet that opens into a web after a short flight. The web kills the ship and stops
// its shots.
#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/shot/bullet.h"
#include "game/bosses/weapons/lingering_hazard.h"
#include "game/fight/effects/effect_list.h"
#include "kit/delay.h"

namespace korvane {

class SilkBullet : public Component {
 public:
  SilkBullet(float shortestFlight, float longestFlight)
      : shortestFlight(shortestFlight), longestFlight(longestFlight) {}

  void OnEnabled() override {
    Delay(this, Random::Range(shortestFlight, longestFlight), [this] { OpenIntoWeb(); });
  }

 private:
  void OpenIntoWeb() {
    EffectList::Play(&EffectList::fxBoss4SpiderSilk, object->Position());
    Bullet::ReleaseOn(object);
  }

  // In seconds.
  float shortestFlight;
  float longestFlight;
};

struct Boss4BulletSpiderSilk : SilkBullet {
  Boss4BulletSpiderSilk() : SilkBullet(0.2f, 0.8f) {}
};
REGISTER_COMPONENT(Boss4BulletSpiderSilk);

struct SpiderBlueBullet : SilkBullet {
  SpiderBlueBullet() : SilkBullet(0.8f, 1.5f) {}
};
REGISTER_COMPONENT(SpiderBlueBullet);

struct Boss4SpiderSilkDespawn : LingeringHazard {
  Boss4SpiderSilkDespawn() : LingeringHazard(5) {}
};
REGISTER_COMPONENT(Boss4SpiderSilkDespawn);

}  // namespace korvane
