/*
 * Turns the text of a notice's action into a popup, a sale, a change of scene or an opened link.
 * CarryOut looks the whole text up in a table of codes first and goes by its length and its
 * numbers only when that finds nothing. Some offers also raise a shared flag, isServerPush or
 * serverSaleVipPack, which is set here but not lowered here.
 */
#include "app/notices/notice_action.h"

#include <map>

#include "app/adverts/qv_ads_manager.h"
#include "app/loading_scene_manager.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/scene_names.h"
#include "engine/base/number_text.h"
#include "engine/base/strings.h"
#include "engine/net/link.h"
#include "meta/catalog/reward_catalog.h"
#include "meta/shop/packs/popup_3pack.h"
#include "meta/shop/popup_shop.h"
#include "meta/store/iap_callback_manager.h"
#include "meta/store/panel_coin_gem.h"

namespace korvane::NoticeAction {
namespace {

using Popups = PopupManager;
using ScenePopups = PopupManagerOrlen;
using Tab = TypePanelShowInShop;

// The first number of the longer actions. The gem and gold sales are followed by an index, the
// card pack and aircraft sales by a price type and a ship.
enum SaleCode { kGemSale = 25, kGoldSale = 26, kCardPackSale = 29, kAircraftSale = 30 };

void LightGoldShopButton() {
  // Either panel may be absent, so both are tested. Decline calls this too, so the glow appears
  // even when the offer is turned down.
  if (PopupShop::Instance() && PanelCoinGem::Instance()) PanelCoinGem::Instance()->ShowGlowButtonIapGold();
}

void OpenGoldShop() {
  LightGoldShopButton();
  PopupShop::Open(Tab::IapGold);
}

void OpenPack(TypePackShowInPopup3Pack tab) {
  Popup3Pack::Open(tab);
  ScenePopups::ChangeDepth3PackPopup();
}

// A pack that is already bought opens nothing and leaves the flag alone. The premium pack passes
// false, so it is offered every time.
void PushPack(TypePackShowInPopup3Pack tab, bool isBought) {
  if (isBought) return;
  OpenPack(tab);
  IAPCallbackManager::isServerPush = true;
}

void OpenVipPackSale() {
  // Raised before the pack opens, so that it is already set while the popup is being shown.
  GameContext::serverSaleVipPack = true;
  OpenPack(TypePackShowInPopup3Pack::VipPack);
}

void OpenShips() {
  ScenePopups::ShowSelectAircraftPopup(OpenSelectFromType::FromHome);
  ScenePopups::ChangeDepthSelectAircraftPopup();
}

void OpenWingmen() {
  ScenePopups::ShowSelectWingmanPopup(WingmanPosType::LeftWingman, OpenSelectFromType::FromHome);
  ScenePopups::ChangeDepthSelectWingmanPopup();
}

void OpenRegistration() {
  Popups::ShowRegisterPopup("");
  Popups::ChangeDepthRegisterPopup();
}

void AskForRating() {
  ScenePopups::ShowRatePopup();
  ScenePopups::ChangeDepthRatePopup();
}

void ShowAdvert() {
  QvAdsManager::Instance()->ShowInterstitialAds(LocationClickInterstitial::Inter_Btn_InterstitialSever);
}

void OfferInfinityPack() {
  if (!ScenePopups::IsActiveShopPopup()) ScenePopups::ShowPopupPushInfinityPack();
}

// Codes are matched as text, so "07" is not "7". The keys are views and the map does not own their
// characters, so a new key must be a literal or another constant that lives as long as the
// program.
const std::map<std::string_view, void (*)()> kActionsByCode = {
    {kGoldShop, OpenGoldShop},
    {"2", [] { Popups::ShowProfilePopup(); }},
    {"3", [] { PopupShop::Open(Tab::Upgrade); }},
    {"5", [] { Popups::ShowRanking(/*isMega=*/false, /*is2v2=*/false); }},
    {"6", Popups::ShowRankingPVP},
    {"7", [] { PushPack(TypePackShowInPopup3Pack::VipPack, CacheGame::GetPurchasedVIPPack()); }},
    {"8", [] { PushPack(TypePackShowInPopup3Pack::PremiumPack, /*isBought=*/false); }},
    {"9", [] { PushPack(TypePackShowInPopup3Pack::StarterPack, CacheGame::GetPurchasedStarterPack()); }},
    {"10", OpenShips},
    {"11", OpenWingmen},
    {"12", ScenePopups::ShowRoyaltyPopup},
    {"16", OpenRegistration},
    {"17", [] { LoadingSceneManager::LoadSceneHomeUI(std::string(SceneNames::kPvpMain)); }},
    {"19", AskForRating},
    {"20", ShowAdvert},
    {"22", [] { PopupShop::Open(Tab::IapGold); }},
    {kVipPackSale, OpenVipPackSale},
    {"24", [] { PopupShop::Open(Tab::IapGem); }},
    {"27", OfferInfinityPack},
    {"28", ScenePopups::ShowPopupPushTicketLuckyPack},
};

// Empty unless every piece is a whole number.
std::vector<int> NumbersOf(std::string_view action) {
  std::vector<int> numbers;
  for (const std::string& piece : Split(action, ',')) {
    const std::optional<int> number = ParseInt(piece);
    // One bad piece discards the rest: "25,x" gives no numbers at all, so CarryOut finds no sale
    // in it.
    if (!number) return {};
    numbers.push_back(*number);
  }
  return numbers;
}

void OpenCurrencySale(int code, int index) {
  // An open shop popup suppresses the sale. A code other than the two below also opens nothing.
  if (ScenePopups::IsActiveShopPopup()) return;
  if (code == kGoldSale) ScenePopups::ShowPopupSaleGoldGem("gold", index);
  if (code == kGemSale) ScenePopups::ShowPopupSaleGoldGem("gem", index);
}

// The card pack stores its ship, and counts on past the last one from the first again.
bool NamesCardPackShip(int index) {
  // Takes off one round only: TOTAL_AIRCRAFT + 1 becomes ship 1. Zero and negative numbers pass
  // through unchanged and are refused by the test that follows, before the catalog is asked.
  const int type = index > GameContext::TOTAL_AIRCRAFT ? index - GameContext::TOTAL_AIRCRAFT : index;
  return type >= 1 && RewardCatalog::FindCards({DeviceKind::Aircraft, type});
}

void OpenShipSale(int code, int priceType, int ship) {
  // An aircraft is offered only while it is locked. For one already owned the second branch is
  // tried too, but its code does not match, so nothing opens.
  if (code == kAircraftSale && !CacheGame::GetSpaceShipIsUnlocked(ship)) {
    ScenePopups::ShowPopupSaleAircraft(priceType, ship);
  } else if (code == kCardPackSale && !CacheGame::PopupCardPackIsSelling() && NamesCardPackShip(ship)) {
    ScenePopups::ShowCardPackPopup();
    ScenePopups::SetDataCardPackPopup(priceType, ship);
    IAPCallbackManager::isServerPush = true;
  }
}

}  // namespace

// "26,1" has four characters and two numbers, so it opens the gold sale with index 1. "30,25,12"
// has eight characters and three numbers, so it offers ship 12 at price type 25. A fifth or ninth
// character makes the text a link, whatever it holds.
void CarryOut(const std::string& action) {
  const size_t length = action.size();
  const std::vector<int> numbers = NumbersOf(action);
  if (const auto coded = kActionsByCode.find(action); coded != kActionsByCode.end()) {
    coded->second();
  } else if (length == 5 || length >= 9) {
    OpenLink(action);
  } else if (length == 4 && numbers.size() == 2) {
    OpenCurrencySale(numbers[0], numbers[1]);
  } else if (length >= 6 && numbers.size() == 3) {
    OpenShipSale(numbers[0], numbers[1], numbers[2]);
  }
}

void Decline(std::string_view action) {
  if (action == kGoldShop) LightGoldShopButton();
  // The same flag that OpenVipPackSale raises, here without opening the pack.
  if (action == kVipPackSale) GameContext::serverSaleVipPack = true;
}

}  // namespace korvane::NoticeAction
