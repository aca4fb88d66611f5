/*
 * Checks the VIP benefit texts and purchase points, then when the conversion popup is due, with
 * both suites on the same engine fixture.
 */
#include "app/popups/popup_convert_new_system.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "meta/vip/vip_benefits.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using Vip = support::EngineTest;
using Conversion = support::EngineTest;

TEST_F(Vip, EveryLevelsBenefitsHaveTexts) {
  for (int level = 1; level <= 15; ++level) {
    for (const std::string& text : VipBenefitTexts(level)) {
      EXPECT_NE(text, VipSystemDescription("FEATURES")) << level;
      // A leftover "%{" would mean a placeholder that was never filled in.
      EXPECT_EQ(text.find("%{"), std::string::npos) << text;
    }
  }
}

TEST_F(Vip, OnlyWholeProductIdsBringPoints) {
  EXPECT_EQ(VipPointsOfProduct("inapp_event_black_5usd"), 5);
  // The points are not the number in the id: this one ends in 25 and gives 15.
  EXPECT_EQ(VipPointsOfProduct("aircraft_8_sale_25"), 15);
  EXPECT_EQ(VipPointsOfProduct("inapp_vippack"), 40);
  // A mere prefix of the id above, so matching by prefix would fail here.
  EXPECT_EQ(VipPointsOfProduct("inapp_vip"), 0);
}

TEST_F(Conversion, IsDueOnceAndOnlyForOlderPurchases) {
  EXPECT_FALSE(PopupConvertNewSystem::NeedShowPopup());
  CacheGame::SetCurrentLvShopUpgrade("Laser", "Power", 1);
  EXPECT_TRUE(PopupConvertNewSystem::NeedShowPopup());
  // The upgrade stays saved, so the flag alone must stop the popup.
  SornCacheGame::SetAlreadyDataConverted1();
  EXPECT_FALSE(PopupConvertNewSystem::NeedShowPopup());
}

}  // namespace
}  // namespace korvane
