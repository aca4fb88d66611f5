// Components that adapt a popup to the shape of the screen. The desktop window is letterboxed, so they find
// the standard shape there. Nothing but content knows them.
#include "core/prelude.h"
#include "core/save/cache_game.h"
#include "engine/content/schema.h"
#include "engine/render/view.h"

namespace korvane {
namespace {

constexpr float kScreenRatio = static_cast<float>(view::kHeight) / view::kWidth;

class ScalePopup : public Component {
 public:
  static void Describe(Schema<ScalePopup>& s) {
    s.Base<Component>().Fields(FIELD(scaleScreenLong), FIELD(scaleScreenNormal), FIELD(scaleScreenNormalWide),
                               FIELD(scaleScreenWide), FIELD(scaleScreenBigWide), FIELD(usingAwake));
    s.Operations(OP(SetScaleScreen));
  }

  void OnCreated() override {
    if (usingAwake) Measure();
  }

  void OnStarted() override {
    if (!usingAwake) Measure();
  }

  void SetScaleScreen() { object->SetLocalScale(ScaleFor(CacheGame::GetRatioScreen())); }

 private:
  void Measure() {
    CacheGame::SetRatioScreen(kScreenRatio);
    SetScaleScreen();
  }

  Vec3 ScaleFor(float heightOverWidth) const {
    if (heightOverWidth > 1.9f) return scaleScreenLong;
    if (heightOverWidth >= 1.72f) return scaleScreenNormal;
    if (heightOverWidth >= 1.65f) return scaleScreenNormalWide;
    return heightOverWidth >= 1.45f ? scaleScreenWide : scaleScreenBigWide;
  }

  Vec3 scaleScreenLong{0.938f, 0.95f, 1};
  Vec3 scaleScreenNormal{1};
  Vec3 scaleScreenNormalWide{0.91f, 0.89f, 1};
  Vec3 scaleScreenWide{1.11f, 1, 1};
  Vec3 scaleScreenBigWide{0.75f, 0.68f, 1};
  bool usingAwake = false;
};
REGISTER_COMPONENT(ScalePopup);

// Makes room for the notch of a tall screen.
class CheckTopIphoneX : public Component {
 public:
  static void Describe(Schema<CheckTopIphoneX>& s) { s.Base<Component>().Fields(FIELD(posTopIPx)); }

  void OnStarted() override {
    constexpr float kTallestWithoutNotch = 2.15f;
    if (kScreenRatio > kTallestWithoutNotch) object->SetLocalPosition(posTopIPx);
  }

 private:
  Vec3 posTopIPx{0};
};
REGISTER_COMPONENT(CheckTopIphoneX);

}  // namespace
}  // namespace korvane
