// What each product grants, also where no currency bar is on screen.
#include "app/popups/popup_manager_orlen.h"
#include "core/analytics/firebase_logger.h"
#include "core/save/cache_game.h"
#include "core/save/server_clock.h"
#include "core/save/settled_purchases.h"
#include "core/save/sorn_cache_game.h"
#include "engine/base/log.h"
#include "engine/content/template.h"
#include "meta/hangar/engines/popup_engine_3_pack.h"
#include "meta/shop/packs/pack_tabs.h"
#include "meta/shop/purchase_grants.h"
#include "meta/store/iap_callback_manager.h"
#include "meta/store/iap_packs.h"
#include "meta/store/panel_coin_gem.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"
#include "services/analytics.h"
#include "services/store.h"
#include "support/temporary_folder.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using ShopPacks = support::EngineTest;

struct Goods {
  int gold = 0;
  int gems = 0;
  int energy = 0;
};

TEST_F(ShopPacks, EveryPackPaysItsCurrencyWithoutTheBar) {
  ASSERT_FALSE(PanelCoinGem::Instance());
  const std::pair<std::string, Goods> cases[] = {
      {"inapp_10usd", {.gold = 70000}},
      {"inapp_gem_5usd", {.gems = 270}},
      {"inapp_gold_infinitypack_new", {.gold = 10000}},
      {"inapp_event_50_usd", {.gold = 120000, .gems = 500}},
      {PopupStarterPack::kProduct, {.gold = 10000, .gems = 400}},
      {PopupPremiumPack::kProduct, {.gold = 10000}},
      {"inapp_vippack_sale_lv2", {.gold = 50000, .energy = 500}},
      {"royalty_membership_30_days", {.gold = 1000, .gems = 40}},
  };
  for (const auto& [product, goods] : cases) {
    const Goods before{CacheGame::GetTotalCoin(), CacheGame::GetTotalGem(), CacheGame::GetTotalEnergy()};
    ASSERT_TRUE(PurchaseGrants::Grant(product, "")) << product;
    EXPECT_EQ(CacheGame::GetTotalCoin() - before.gold, goods.gold) << product;
    EXPECT_EQ(CacheGame::GetTotalGem() - before.gems, goods.gems) << product;
    EXPECT_EQ(CacheGame::GetTotalEnergy() - before.energy, goods.energy) << product;
  }
  EXPECT_FALSE(PurchaseGrants::Grant("inapp_nothing", ""));
}

// A ship, wingman or wing that the hangar's Purchase button sold, paid while no page took it (the game was
// closed meanwhile), is unlocked when it is delivered late, as the page unlocks it: at the level it has,
// where the pushed offer of the same ship unlocks it at level 60.
TEST_F(ShopPacks, ADeviceOfTheHangarsStoreIsUnlockedWhenItIsDeliveredLate) {
  const std::pair<std::string, Device> cases[] = {{"unlock_aircraft_7", Device(DeviceKind::Aircraft, 7)},
                                                  {"unlock_drone_6", Device(DeviceKind::Wingman, 6)},
                                                  {"unlock_wing_3", Device(DeviceKind::Wing, 3)}};
  for (const auto& [product, device] : cases) {
    ASSERT_FALSE(CacheGame::GetDeviceIsUnlocked(device)) << product;
    const int level = CacheGame::GetDeviceLevel(device);
    EXPECT_TRUE(PurchaseGrants::Grant(product, SellerNote::kHangar)) << product;
    EXPECT_TRUE(CacheGame::GetDeviceIsUnlocked(device)) << product;
    EXPECT_EQ(CacheGame::GetDeviceLevel(device), level) << product;
  }
  // The pushed offer's.
  EXPECT_TRUE(PurchaseGrants::Grant("unlock_aircraft_10", ""));
  EXPECT_EQ(CacheGame::GetDeviceLevel(Device(DeviceKind::Aircraft, 10)), 60);
}

TEST_F(ShopPacks, APromotedPackGrantsDoubleAndThePushedSaleAlwaysDoes) {
  CachePvp::SetListPromotionsGold({3});
  EXPECT_TRUE(IapPacks::IsDoubled(BuyType::Gold, 3));
  EXPECT_FALSE(IapPacks::IsDoubled(BuyType::Gold, 2));
  EXPECT_EQ(IapPacks::PlaceOf(BuyType::Gold, 3), services::PurchasePlace::shop_sale);
  EXPECT_EQ(IapPacks::PlaceOf(BuyType::Gold, -1), services::PurchasePlace::shop);
  const int before = CacheGame::GetTotalCoin();
  PurchaseGrants::Grant("inapp_2usd", SellerNote::kDoubled);
  EXPECT_EQ(CacheGame::GetTotalCoin() - before, 24000);
  EXPECT_EQ(CacheGame::GetInappGoldOneTime(1), 0);
}

// Offers whose goods their templates hold send them with the purchase, for a delivery after a kill.
TEST_F(ShopPacks, ALateCardOrEnginePackGrantsWhatItsPayloadCarries) {
  const int gems = CacheGame::GetTotalGem();
  const int cards = SornCacheGame::GetSpaceShipCards(3);
  ASSERT_TRUE(PurchaseGrants::Grant("card_great_offer_10", "card_pack;70;450;3"));
  EXPECT_EQ(CacheGame::GetTotalGem() - gems, 450);
  EXPECT_EQ(SornCacheGame::GetSpaceShipCards(3) - cards, 70);

  const int gold = CacheGame::GetTotalCoin();
  ASSERT_TRUE(PurchaseGrants::Grant("engine_3_pack_20_dollars", "engine_pack;2;50000;500;7;3;1,2,3"));
  EXPECT_EQ(CacheGame::GetTotalCoin() - gold, 50000);
  EXPECT_TRUE(EnginePackOffer::IsBought(2));
  for (const std::string& broken : {"engine_pack;9;1;1;7;3;1", "engine_pack;2;x;1;7;3;1", "card_pack;1"})
    EXPECT_FALSE(PurchaseGrants::Grant(
        broken.starts_with("card") ? "card_great_offer_5" : "engine_3_pack_5_dollars", broken))
        << broken;
}

// A window that the device's clock counted shut between two runs stays shut when the clock is then set back
// to where it stood before: the days that the clock counted stand, as they stand for the pack's own days.
TEST_F(ShopPacks, AnEnginePackWindowShutBetweenRunsStaysShutWhenTheClockIsSetBack) {
  const support::TemporaryFolder folder;
  Restart({.dataFolder = folder.Path()});
  CacheGame::SetMaxLevel("Hell", 30);
  ServerClock::Set("10/03/2026 12:00:00");
  ASSERT_TRUE(EnginePackOffer::IsWindowOpen());
  StepSeconds(2);
  Restart({.dataFolder = folder.Path()});
  Calendar::Move(TimeSpan::FromDays(2));
  EXPECT_FALSE(EnginePackOffer::IsWindowOpen());
  StepSeconds(2);
  Restart({.dataFolder = folder.Path()});
  EXPECT_FALSE(EnginePackOffer::IsWindowOpen()) << "the clock set back two days";
}

TEST_F(ShopPacks, TheRoyaltyRewardIsDueOnAnotherDayOfTheMonth) {
  const DateTime evening(2030, 1, 1, 23, 50, 0);
  struct Case {
    DateTime now;
    bool isDue;
  };
  for (const Case& test :
       {Case{DateTime(2030, 1, 2, 0, 10, 0), true}, Case{DateTime(2030, 1, 1, 23, 59, 0), false},
        Case{DateTime(2030, 2, 1, 23, 55, 0), true}, Case{DateTime(2029, 12, 31, 10, 0, 0), false}})
    EXPECT_EQ(RoyaltyMembership::IsDailyRewardDue(evening, test.now), test.isDue) << test.now.Format();
}

TEST_F(ShopPacks, TheStarterPackGivesTheFirstShipNotOwnedOrCards) {
  CacheGame::SetSpaceShipIsUnlocked(2, 1);
  CacheGame::SetSpaceShipIsUnlocked(3, 1);
  PopupStarterPack::Grant();
  EXPECT_EQ(CacheGame::GetSpaceShipLevel(6), 30);
  EXPECT_EQ(CacheGame::GetWingmanRank(4), Rank::B);

  const int cards = SornCacheGame::GetSpaceShipGeneralCards();
  PopupStarterPack::Grant();
  EXPECT_EQ(SornCacheGame::GetSpaceShipGeneralCards(), cards + 50);
  EXPECT_EQ(CacheGame::GetSpaceShipIsUnlocked(4), 0);
}

// An order paid for real money whose goods a copy of the saved game taken since lacks is granted again into
// that copy, once: after the store has forgotten it, and while the store still has it, whose own delivery
// grants it.
TEST_F(ShopPacks, AnOrderThatATakenCopyLacksIsGrantedAgainOnce) {
  IAPCallbackManager::StartStore();
  services::Store& store = services::Store::Get();
  store.presenter = [](const services::Product&, services::Store::Answer answer) { answer(true); };
  for (const bool isForgotten : {true, false}) {
    SCOPED_TRACE(isForgotten);
    const int before = CacheGame::GetTotalCoin();
    const std::vector<std::string> granted = GrantedOrders::Ids();
    store.Buy({.productId = "inapp_2usd"});
    StepSeconds(2);
    IAPCallbackManager::DeliverUnfinished();
    if (isForgotten) Step();
    EXPECT_EQ(CacheGame::GetTotalCoin(), before + 12000);
    // The copy that another device uploaded: the orders before this one, and their gold.
    GrantedOrders::Replace(granted);
    CacheGame::SetTotalCoinVellQO(before);
    IAPCallbackManager::DeliverUnfinished();
    IAPCallbackManager::DeliverUnfinished();
    Step();
    EXPECT_EQ(CacheGame::GetTotalCoin(), before + 12000);
    EXPECT_TRUE(store.Unfinished().empty());
  }
}

// The analytics service hears of the installation's first completed purchase, and of no later one.
TEST_F(ShopPacks, OnlyTheFirstCompletedPurchaseIsReportedAsTheFirst) {
  struct RecordedAnalytics : services::Analytics {
    void CheckDependencies(std::function<void(int)>) override {}
    void LogEvent(const std::string& event, const std::string& parameter, const Value& value) override {
      if (parameter == "FirstInApp") events.push_back(event + " " + value.ToText());
    }
    void SetUserProperty(const std::string&, const std::string&) override {}
    std::vector<std::string> events;
  };
  const RecordedAnalytics& analytics = services::Analytics::Install<RecordedAnalytics>();
  KorvaneFirebaseLogger::isFirebaseInitialized = true;
  IAPCallbackManager::StartStore();
  services::Store& store = services::Store::Get();
  store.presenter = [](const services::Product&, services::Store::Answer answer) { answer(true); };
  for (const std::string product : {"inapp_2usd", "inapp_10usd"}) {
    store.Buy({.productId = product});
    StepSeconds(2);
    IAPCallbackManager::DeliverUnfinished();
    Step();
  }
  EXPECT_EQ(analytics.events, std::vector<std::string>{"FinishEvent inapp_2usd"});
}

// The event panel's buy buttons name their pack by a number in its content: one outside its eight packs buys
// nothing, where it fell to the super combo.
TEST_F(ShopPacks, TheEventPanelBuysOnlyThePacksThatItHas) {
  LoadScene("Home");
  const Ref<Object> shop = Instantiate(Template::Named("popups/shop"));
  const Ref<Object> panel = shop->FindDescendant("panelIAPEvent");
  ASSERT_TRUE(panel);
  const auto found = std::ranges::find(panel->ComponentList(), "PopupIAPComboEvent",
                                       [](const auto& component) { return component->Class().name; });
  ASSERT_NE(found, panel->ComponentList().end());
  Component& popup = **found;
  const OperationInfo* buy = popup.Class().FindOperation("Btn_Buy");
  ASSERT_TRUE(buy);
  for (const int pack : {0, 9, -1, 1000}) {
    buy->call(popup, {.value = pack}, buy->name);
    EXPECT_FALSE(PopupManagerOrlen::IsActivePopupLoadingPurchase()) << pack;
  }
  buy->call(popup, {.value = 8}, buy->name);
  EXPECT_TRUE(PopupManagerOrlen::IsActivePopupLoadingPurchase());
}

// In the first-purchase offer the gold panel writes each refresh to the log as an error line; the gem panel
// writes none.
TEST_F(ShopPacks, TheGoldPanelWritesEachRefreshOfTheFirstPurchaseOffer) {
  LoadScene("Home");
  SCClientConfig config = CachePvp::sCClientConfig();
  config.turnOnPurchaseOneTime = 1;
  CachePvp::SetSCClientConfig(config);
  int lines = 0;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error && line == "SetDataBuyOneTime") ++lines;
  });
  const Ref<Object> shop = Instantiate(Template::Named("popups/shop"));
  shop->FindDescendant("popupShopObjInvi")->SetActive(true);
  ASSERT_TRUE(shop->FindDescendant("panelIAPGold")->IsActiveInScene());
  shop->FindDescendant("panelIAPGem")->SetActive(true);
  ASSERT_TRUE(shop->FindDescendant("panelIAPGem")->IsActiveInScene());
  Log::SetObserver(nullptr);
  EXPECT_EQ(lines, 1);
}

// The wait gives up ten seconds after it opened, and a show while it stands starts no second wait.
TEST_F(ShopPacks, ThePurchaseWaitClosesItselfTenSecondsAfterItOpensAndWritesEachClose) {
  LoadScene("Home");
  int closes = 0;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error && line == "HidePopupLoadingPurchase") ++closes;
  });
  PopupManagerOrlen::ShowPopupLoadingPurchase();
  StepSeconds(6);
  PopupManagerOrlen::ShowPopupLoadingPurchase();
  StepSeconds(3.5f);
  EXPECT_TRUE(PopupManagerOrlen::IsActivePopupLoadingPurchase());
  StepSeconds(1);
  EXPECT_FALSE(PopupManagerOrlen::IsActivePopupLoadingPurchase());
  EXPECT_EQ(closes, 1);

  PopupManagerOrlen::ShowPopupLoadingPurchase();
  StepSeconds(9.5f);
  EXPECT_TRUE(PopupManagerOrlen::IsActivePopupLoadingPurchase());
  PopupManagerOrlen::HidePopupLoadingPurchase();
  StepSeconds(1);
  Log::SetObserver(nullptr);
  EXPECT_EQ(closes, 2);
}

}  // namespace
}  // namespace korvane
