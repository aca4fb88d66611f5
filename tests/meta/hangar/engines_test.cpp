#include <gtest/gtest.h>

#include "meta/hangar/engines/panel_rank_up_engine.h"
#include "meta/hangar/upgrade_shop/item_upgrade_manager.h"

namespace korvane {
namespace {

TEST(EngineRankUp, TheSuccessRateRoundsHalvesUpAndStopsAtCertainty) {
  EXPECT_EQ(PanelRankUpEngine::SuccessRate(1, 200), 1);
  EXPECT_EQ(PanelRankUpEngine::SuccessRate(1, 201), 0);
  EXPECT_EQ(PanelRankUpEngine::SuccessRate(150, 100), 100);
  EXPECT_EQ(PanelRankUpEngine::SuccessRate(150, 0), 0);
}

TEST(UpgradeShop, TheDotsShowTheCurrentTenLevels) {
  using Dots = UpgradeShopLine::Dots;
  EXPECT_EQ(UpgradeShopLine::DotsFor(0, 25), (Dots{10, 0}));
  EXPECT_EQ(UpgradeShopLine::DotsFor(20, 25), (Dots{10, 10}));
  EXPECT_EQ(UpgradeShopLine::DotsFor(23, 25), (Dots{5, 3}));
  EXPECT_EQ(UpgradeShopLine::DotsFor(8, 8), (Dots{8, 8}));
}

}  // namespace
}  // namespace korvane
