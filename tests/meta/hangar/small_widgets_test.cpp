#include "meta/hangar/small_widgets.h"

#include "core/game_context.h"
#include "engine/scene/messages.h"
#include "engine/ui/label.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using HangarWidgets = support::EngineTest;

TEST_F(HangarWidgets, TheUpgradeGlowListensOnlyWhileItsButtonShows) {
  const Ref<Object> button = Spawn("{extends: hangar/upgrade_glow, Image: {size: 100}}");
  const Ref<Object> glow = button->Children().front();
  Messages::Send(GameContext::GLOW_BTN_UPGRADE_EVENT, true);
  EXPECT_TRUE(glow->IsActiveSelf());
  button->SetActive(false);
  Messages::Send(GameContext::GLOW_BTN_UPGRADE_EVENT, true);
  EXPECT_FALSE(glow->IsActiveSelf());
}

TEST_F(HangarWidgets, AStarterCellShowsAShipOrADrone) {
  const Ref<Object> cell = Spawn("extends: hangar/starter_item");
  for (const Device device : {Device(AircraftTypeEnum::MacBird), Device(WingmanTypeEnum::Lazer)}) {
    cell->GetComponent<StarterPackItem>()->CreateItem(device, Rank::B);
    Step();
    EXPECT_EQ(cell->GetComponentInChildren<Label>()->Text(), "B");
  }
}

}  // namespace
}  // namespace korvane
