// Lightning that is only for show: again and again it links the first few things in an area.
#include "core/prelude.h"
#include "engine/collision/physics.h"
#include "engine/content/schema.h"
#include "engine/render/camera.h"
#include "engine/render/lightning_bolt.h"

namespace korvane {

class LightningWeapon : public Component {
 public:
  void OnStarted() override { StartRoutine(Crackle()); }

  static void Describe(Schema<LightningWeapon>& s) {
    s.Base<Component>().Fields(FIELD(showTime), FIELD(hideTime), FIELD(lightningBoltPrefab).Required(),
                               FIELD(topLeft).Required(), FIELD(bottomRight).Required());
  }

 private:
  Routine Crackle() {
    constexpr float kFirstDelay = 5;
    co_await Seconds(kFirstDelay);
    while (true) {
      Link(Physics::OverlapRect(topLeft->Position2D(), bottomRight->Position2D()));
      co_await RealSeconds(showTime);
      Link({});
      co_await RealSeconds(hideTime);
    }
  }

  // The first few found, however many bolts there are.
  void Link(const std::vector<Ref<Collider>>& targets) {
    constexpr size_t kMostLinked = 3;
    const size_t linked = std::min(targets.size(), kMostLinked);
    for (size_t i = 0; i < lightningBoltPrefab.size(); ++i) {
      const Ref<LightningBolt> bolt = lightningBoltPrefab[i];
      if (i < linked) bolt->destination = targets[i]->object;
      bolt->object->SetActive(i < linked);
    }
  }

  float showTime = 0.5f;
  float hideTime = 3;
  // At least three, one for each thing that it links.
  std::vector<Ref<LightningBolt>> lightningBoltPrefab;
  Ref<Object> topLeft;
  Ref<Object> bottomRight;
};
REGISTER_COMPONENT(LightningWeapon);

// Keeps the bolt on its object from being drawn outside the level's view.
class LightBoltSetCamera : public Component {
 public:
  void OnEnabled() override {
    const Ref<LightningBolt> bolt = GetComponent<LightningBolt>();
    if (!bolt->camera) bolt->camera = Camera::Main();
  }
};
REGISTER_COMPONENT(LightBoltSetCamera);

}  // namespace korvane
