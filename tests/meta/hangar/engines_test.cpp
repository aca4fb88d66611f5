/*
 * Checks the odds and the failed path of ranking up an engine, and the dots of an upgrade line.
 * The odds and the dots come from static functions and need no scene. The rank-up test saves two
 * engines, opens the panel on the first, picks the second through an operation called by name, and
 * reads the outcome from the save and the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/save/sorn_cache_game.h"
#include "engine/base/log.h"
#include "engine/content/scenes.h"
#include "engine/content/template.h"
#include "meta/hangar/engines/engine_grid.h"
#include "meta/hangar/engines/panel_rank_up_engine.h"
#include "meta/hangar/upgrade_shop/item_upgrade_manager.h"
#include "online/cache_pvp.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using EngineRankUpTest = support::EngineTest;

void Call(Component& component, std::string_view operation) {
  // A fatal assertion returns from this helper alone, so an unknown name records a failure and the
  // calling test runs on.
  const OperationInfo* found = component.Class().FindOperation(operation);
  ASSERT_TRUE(found) << operation;
  found->call(component, {}, found->name);
}

TEST(EngineRankUp, TheSuccessRateRoundsHalvesUpAndStopsAtCertainty) {
  // 100 * 1 / 200 is 0.5 and becomes 1, while 1 of 201 falls just under a half and becomes 0. A
  // second argument of 0 gives 0 rather than a division by zero.
  EXPECT_EQ(PanelRankUpEngine::SuccessRate(1, 200), 1);
  EXPECT_EQ(PanelRankUpEngine::SuccessRate(1, 201), 0);
  EXPECT_EQ(PanelRankUpEngine::SuccessRate(150, 100), 100);
  EXPECT_EQ(PanelRankUpEngine::SuccessRate(150, 0), 0);
}

// A failed attempt tells each engine that it cost by an error line, which a report of the game carries.
TEST_F(EngineRankUpTest, AFailedAttemptWritesEachLostEngineAsAnErrorLine) {
  LoadScene("Home");
  CachePvp::SetGold(20000, Why_SourceSink::Test, Where_SourceSink::Test);
  constexpr auto kType = EngineTypeEnum::MainGunDamage;
  SornCacheGame::SetEngineForVellQO(kType, 1, "1_6_1_1_1");
  SornCacheGame::SetEngineForVellQO(kType, 2, "1_1_1_2_1");
  const Ref<Object> panel =
      Instantiate(Template::Named("hangar/engines/rank_up"), Scenes::FindByName("UI Root"));
  panel->GetComponent<PanelRankUpEngine>()->ShowPanel(*ToEngine("1_6_1_1_1"));
  Step();
  Call(*panel->FindDescendant("Engine2")->GetComponent<InventoryEngine>(), "OnTouched");
  std::vector<std::string> errors;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
  Call(*panel->GetComponent<PanelRankUpEngine>(), "OnClickBtnRankUp");
  // The observer holds a reference to the local list, so it has to go before the list does, and
  // before an assertion that can leave the test early.
  Log::SetObserver(nullptr);
  ASSERT_EQ(SornCacheGame::GetEngineText(kType, 1), "1_6_1_1_1");
  EXPECT_THAT(errors, testing::Contains("Failed: 0 * 1_1_1_2_1"));
}

TEST(UpgradeShop, TheDotsShowTheCurrentTenLevels) {
  using Dots = UpgradeShopLine::Dots;
  EXPECT_EQ(UpgradeShopLine::DotsFor(0, 25), (Dots{10, 0}));
  // A full ten stays on show until the next level: 20 of 25 is ten dots, all lit, while 23 of 25
  // is the last five with three lit.
  EXPECT_EQ(UpgradeShopLine::DotsFor(20, 25), (Dots{10, 10}));
  EXPECT_EQ(UpgradeShopLine::DotsFor(23, 25), (Dots{5, 3}));
  EXPECT_EQ(UpgradeShopLine::DotsFor(8, 8), (Dots{8, 8}));
}

}  // namespace
}  // namespace korvane
