/*
 * Checks three small hangar widgets by spawning each from its template and reading its child
 * objects: the glow on an upgrade button, the cell of a starter pack and the card for a new
 * device. The glow is driven by a broadcast message, the other two by direct calls. The cell and
 * the card are each filled several times over, so the tests also cover what an earlier fill leaves
 * behind.
 */
#include "meta/hangar/small_widgets.h"

#include <gmock/gmock.h>

#include "core/game_context.h"
#include "engine/base/log.h"
#include "engine/scene/messages.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/hangar/evolve/panel_congratulations.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using HangarWidgets = support::EngineTest;

TEST_F(HangarWidgets, TheUpgradeGlowListensOnlyWhileItsButtonShows) {
  const Ref<Object> button = Spawn("{extends: hangar/upgrade_glow, Image: {size: 100}}");
  const Ref<Object> glow = button->Children().front();
  Messages::Send(GameContext::GLOW_BTN_UPGRADE_EVENT, true);
  EXPECT_TRUE(glow->IsActiveSelf());
  // The glow is a child of this button. The check below reads the glow's own active flag, so a
  // glow that was merely hidden along with its button would still fail.
  button->SetActive(false);
  Messages::Send(GameContext::GLOW_BTN_UPGRADE_EVENT, true);
  EXPECT_FALSE(glow->IsActiveSelf());
}

TEST_F(HangarWidgets, AStarterCellShowsAShipOrADrone) {
  const Ref<Object> cell = Spawn("extends: hangar/starter_item");
  // The ship and the drone go into the same cell, one after the other, and both must show the rank
  // passed in.
  for (const Device device : {Device(AircraftTypeEnum::MacBird), Device(WingmanTypeEnum::Lazer)}) {
    cell->GetComponent<StarterPackItem>()->CreateItem(device, Rank::B);
    Step();
    EXPECT_EQ(cell->GetComponentInChildren<Label>()->Text(), "B");
  }
}

// A new ship or wing of the first rank wears the second rank's glow on its card; a new drone wears none.
TEST_F(HangarWidgets, ACardOfTheFirstRankGlowsAsTheSecondButForADrone) {
  const Ref<Object> card = Spawn("extends: hangar/congratulations");
  const struct {
    Device device;
    std::string glow;
  } cases[] = {{AircraftTypeEnum::BataFD, "Glow_B"},
               {WingTypeEnum::WingOfJustice, "Glow_B"},
               {WingmanTypeEnum::GatlingGun, ""}};
  // The drone comes last on the same card, after two devices with "Glow_B", so its empty sprite
  // shows that the earlier glow was cleared.
  for (const auto& shown : cases) {
    card->GetComponent<PanelCongratulations>()->ShowPanel(shown.device,
                                                          PanelCongratulations::CongraType::NewItem);
    EXPECT_EQ(card->Find("sRank/sGlow")->GetComponent<Image>()->Sprite(), shown.glow);
  }
  std::vector<std::string> lines;
  // Set after the cards are shown, so the list holds just what closing the card writes.
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Debug) lines.emplace_back(line);
  });
  card->GetComponent<PanelCongratulations>()->OnClickBtnBack();
  // The observer refers to the local list and must be removed before the test ends.
  Log::SetObserver(nullptr);
  EXPECT_FALSE(card->IsActiveSelf());
  EXPECT_THAT(lines, testing::Contains("Back PanelCongratulation"));
}

}  // namespace
}  // namespace korvane
