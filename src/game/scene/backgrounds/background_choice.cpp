// Two ways in which a scene may set up its background. No code names them.
#include "core/prelude.h"
#include "engine/base/random.h"
#include "engine/content/schema.h"

namespace korvane {

// Builds one of several backgrounds, for a mode that belongs to no world.
class RandomBGForMap : public Component {
 public:
  void OnCreated() override { Instantiate(Random::Pick(listBG), Vec3{0}, kNoRotation)->SetActive(true); }

  static void Describe(Schema<RandomBGForMap>& s) { s.Base<Component>().Fields(FIELD(listBG).Required()); }

 private:
  std::vector<Template> listBG;
};
REGISTER_COMPONENT(RandomBGForMap);

// Stretches a background of one pixel to a square as high as the screen.
class ScrollBackground : public Component {
 public:
  void OnCreated() override {
    constexpr float kScreenHeight = 1280;
    object->SetLocalScale({kScreenHeight, kScreenHeight, 1});
  }
};
REGISTER_COMPONENT(ScrollBackground);

}  // namespace korvane
