// An aid for trying free turns out: each time its object passes through the band above the top of the screen,
// it starts the next of them. Nothing but content knows it.
#include "engine/content/schema.h"
#include "game/fight/main_scene.h"
#include "game/level/turns/free_turn.h"

namespace korvane {
namespace {

class HaskTest : public Component {
 public:
  static void Describe(Schema<HaskTest>& s) { s.Base<Component>().Fields(FIELD(freeTurn)); }

  void OnFrame() override {
    constexpr float kBandHeight = 5;
    const float aboveTop = object->Position().y - MainScene::Instance()->posAnchorTop->Position().y;
    const bool isInBand = aboveTop > 0 && aboveTop < kBandHeight;
    const bool wasInBand = std::exchange(isSpawned, isInBand);
    if (!isInBand || wasInBand || freeTurn.empty()) return;
    FreeWaveOrlenda::Instance()->StartTurn(freeTurn.at(index), object);
    index = (index + 1) % freeTurn.size();
  }

 private:
  // By name.
  std::vector<std::string> freeTurn;
  size_t index = 0;
  bool isSpawned = false;
};
REGISTER_COMPONENT(HaskTest);

}  // namespace
}  // namespace korvane
