// The offers that a server notice opens: a doubled gold or gem pack, a ship at full price or on sale, the
// infinity pack and a pack of lucky-wheel tickets. Each buys its one product and grants it when the store
// says it is paid.
#include "app/popups/popup_key.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/wallet.h"
#include "core/sound/sound_manager.h"
#include "core/tables/device_sheets.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/player/ships/aircraft_animations.h"
#include "meta/catalog/hangar_value.h"
#include "meta/shop/purchase_grants.h"
#include "meta/store/iap_callback_manager.h"
#include "meta/store/iap_packs.h"
#include "meta/store/orlen_utils.h"
#include "meta/vip/vip_benefits.h"

namespace korvane {
namespace {

using Popups = PopupManagerOrlen;

// The lucky wheel sells this same product, so the id alone does not tell whose purchase was paid;
// PopupPushTicket also checks its buyer mark and the payload.
constexpr char kTicketPack[] = "inapp_luckywheel";
// Used only for the level shown in the offer. The level granted is a separate constant beside
// PurchaseGrants::GrantShip, and the two have to change together or the popup promises a level
// that the ship does not get.
constexpr int kShipLevel = 60;

void Toast(const std::string& text, float seconds, float delay) {
  Popups::ShowTextNotifiToast(text, true, seconds, delay);
}

// Puts the goods into the "reward" slot of the localized sentence, so callers pass only the goods'
// own text.
std::string Received(const std::string& lines) {
  return Localize("Notifi_HaveReceived_ChangeKey", {{"reward", lines}});
}

void PlayClick() {
  SoundManager::PlayClickButton();
}

}  // namespace

USES_ASSETS("term", "x2_gold_today", "x2_gem_today", "des_name_aircraft_sale", "des_level_aircraft_sale",
            "Notifi_HaveReceived_ChangeKey", "gold", "gem", "ticket");
USES_ASSETS("sprite", "icon_coin_home", "icon_gem_home");

// A gold or gem pack at double its amount, for as long as the popup stays open.
class PopupPushSaleGoldGem : public Component, public OpensWith<std::string, int> {
 public:
  // These strings do two jobs: they are the types a notice may name, and they are the text terms
  // that AmountOf receives after a purchase. Renaming one breaks the other use.
  static constexpr char TYPE_SHOW_GOLD[] = "gold";
  static constexpr char TYPE_SHOW_GEM[] = "gem";

  static void Describe(Schema<PopupPushSaleGoldGem>& s) {
    s.Base<Component>().Fields(FIELD(namePack).Required(), FIELD(valueSaleGet).Required(),
                               FIELD(valueBeforeSale).Required(), FIELD(vipPoint).Required(),
                               FIELD(priceIAP).Required(), FIELD(sItemShow).Required(),
                               FIELD(sGemGold).Required());
    s.Operations(OP(Btn_Buy_InApp), OP(Btn_Back));
  }

  void OpenWith(const std::string& typeShow, const int& index) override { ShowDataStart(typeShow, index); }

  void OnEnabled() override {
    IAPCallbackManager::Subscribe(
        this, [this](const std::string& product) { return OnPurchaseSuccessed(product); });
  }
  // From here on a paid answer no longer reaches this popup. PurchaseGrants::Grant handles it
  // instead and still pays double, because the kDoubled note travels with the purchase.
  void OnDisabled() override { IAPCallbackManager::Unsubscribe(this); }

  // A pack outside 1..6 has no product: such a notice opens nothing.
  void ShowDataStart(const std::string& typeShow, int indexPackShow) {
    Log::Error("typeShow:{}---TYPE_SHOW_GEM:{}", typeShow, TYPE_SHOW_GEM);
    typeGoldGemShow = typeShow;
    const bool isGold = typeShow == TYPE_SHOW_GOLD;
    // Rejects an unknown type or a pack outside the range before the product and amount are looked
    // up for it.
    if ((!isGold && typeShow != TYPE_SHOW_GEM) || indexPackShow < 1 || indexPackShow > IapPacks::kPacks) {
      Log::Error("PopupSaleGoldGem: sai type sale");
      return Popups::HidePopupSaleGoldGem();
    }
    const BuyType currency = isGold ? BuyType::Gold : BuyType::Gem;
    productIapUse = IapPacks::ProductOf(currency, indexPackShow);
    const int before = IapPacks::BaseAmount(currency, indexPackShow);
    // Fixed when the offer opens, so the purchase pays the number that was displayed. A base
    // amount of 500 would show 500 as the old value and grant 1000.
    numValueGetUse = 2 * before;
    namePack->SetTerm(isGold ? "x2_gold_today" : "x2_gem_today");
    sGemGold->SetSprite(isGold ? "icon_coin_home" : "icon_gem_home");
    sItemShow->SetSprite(isGold ? "icon_coin_home" : "icon_gem_home");
    vipPoint->SetText(fmt::format("+ {}", VipPointsOfProduct(productIapUse)));
    valueBeforeSale->SetText("+ " + GameContext::FormatNumber(before));
    valueSaleGet->SetText("+ " + GameContext::FormatNumber(numValueGetUse));
    const std::string price = OrlenUtils::GetIapLocalizedPrice(productIapUse);
    OrlenUtils::ShowPrice(*priceIAP, price);
    // A price equal to the default text closes the offer again, so it does not stay open for sale
    // at that price.
    if (price == OrlenUtils::priceDefault) Popups::HidePopupSaleGoldGem();
  }

  void Btn_Buy_InApp() {
    PlayClick();
    // The note is what separates this sale from the shop's purchase of the same product.
    // OnPurchaseSuccessed requires it, and a late grant reads it to double the amount without
    // using up the first-purchase bonus.
    IAPCallbackManager::Buy(productIapUse, PurchasePlace::push_server, "", SellerNote::kDoubled);
  }

  void Btn_Back() {
    PlayClick();
    Popups::HidePopupSaleGoldGem();
  }

  // It stays open and may be bought again. Only its own doubled sale: the shop sells the same pack single.
  bool OnPurchaseSuccessed(const std::string& productName) {
    if (productName != productIapUse || IAPCallbackManager::CurrentPayload() != SellerNote::kDoubled)
      return false;
    // The type was checked when the offer opened, so anything but gold means gems here.
    const BuyType currency = typeGoldGemShow == TYPE_SHOW_GOLD ? BuyType::Gold : BuyType::Gem;
    // Pays the wallet directly. The shop's first-purchase bonus is left alone, as in the late
    // grant, which passes false for it.
    Wallet::Add(currency, numValueGetUse, Why_SourceSink::PurchaseIAP, Where_SourceSink::Unknown);
    Toast(Received(" +" + GameContext::AmountOf(numValueGetUse, typeGoldGemShow)), 1.8f, 0.1f);
    return true;
  }

 private:
  Ref<Label> namePack;
  Ref<Label> valueSaleGet;
  Ref<Label> valueBeforeSale;
  Ref<Label> vipPoint;
  Ref<Label> priceIAP;
  Ref<Image> sItemShow;
  Ref<Image> sGemGold;
  int numValueGetUse = 0;
  std::string productIapUse;
  std::string typeGoldGemShow;
};
REGISTER_COMPONENT(PopupPushSaleGoldGem);

// A locked ship at full price or 25 % or 50 % off, unlocked at level 60.
class PopupPushAircraft : public Component, public OpensWith<int, int> {
 public:
  static void Describe(Schema<PopupPushAircraft>& s) {
    s.Base<Component>().Fields(FIELD(lNumPercentSale).Required(), FIELD(percentSaleObj).Required(),
                               FIELD(lNameAircraft).Required(), FIELD(lLevelAircraft).Required(),
                               FIELD(aircraftAnimationsScript).Required(), FIELD(lNumVipPoint).Required(),
                               FIELD(lPriceOrigi).Required(), FIELD(lPriceSale).Required(),
                               FIELD(btnBuyObj).Required());
    s.Operations(OP(Btn_Buy_InApp), OP(Btn_Back));
  }

  void OpenWith(const int& percentSale, const int& indexAircraft) override {
    SetDataStart(percentSale, indexAircraft);
  }

  void OnEnabled() override {
    IAPCallbackManager::Subscribe(
        this, [this](const std::string& product) { return OnPurchaseSuccessed(product); });
  }
  void OnDisabled() override { IAPCallbackManager::Unsubscribe(this); }

  // A ship without a row, or one that the store does not sell at that price, opens nothing.
  void SetDataStart(int percentSale, int indexAircraftSale) {
    // The hangar's selection popups close first, even when the checks below then find nothing to
    // offer.
    Popups::HideSelectAircraftPopup();
    Popups::HideSelectWingmanPopup();
    indexAircraftSaleUse = indexAircraftSale;
    const AircraftRow* row = AircraftSheet::GetDictionary().Find(indexAircraftSale);
    if (!row) return Popups::HidePopupSaleAircraft();
    // A purchase hides the button, so each new offer has to bring it back.
    btnBuyObj->SetActive(true);
    // Only 25 and 50 have a sale product and a badge. Any other percent takes the full-price
    // product further down.
    percentSaleObj->SetActive(percentSale == 25 || percentSale == 50);
    if (percentSale == 25) {
      productIapUse = row->purchase_sale25;
      lNumPercentSale->SetText("-25%");
    } else if (percentSale == 50) {
      productIapUse = row->purchase_sale50;
      lNumPercentSale->SetText("-50%");
    } else {
      productIapUse = row->purchase_id;
    }
    // An empty id in the ship's row means that it is not sold at this price, and the popup closes
    // before any price or text is filled in.
    if (productIapUse.empty()) return Popups::HidePopupSaleAircraft();
    // The original price appears next to the asking price only when there is a reduction and a
    // full-price product to compare with. At 25 percent, a ship with a purchase_id shows both
    // prices; at 0 percent, only the asking price.
    const bool showsOriginal = !row->purchase_id.empty() && percentSale != 0;
    lPriceOrigi->object->SetActive(showsOriginal);
    if (showsOriginal)
      OrlenUtils::ShowPrice(*lPriceOrigi, OrlenUtils::GetIapLocalizedPrice(row->purchase_id));
    OrlenUtils::ShowPrice(*lPriceSale, OrlenUtils::GetIapLocalizedPrice(productIapUse));
    const AircraftId ship(indexAircraftSale);
    lNameAircraft->SetTerm("des_name_aircraft_sale",
                           {{"aircraft_name", "[FFFF00FF]" + HangarValue::AircraftNames(ship) + "[-]"}});
    lLevelAircraft->SetTerm("des_level_aircraft_sale",
                            {{"num_level", fmt::format("[FFFF00FF]{}[-]", kShipLevel)}});
    // The ship is drawn at the rank the player's save holds for it, although the offer itself
    // raises only its level.
    aircraftAnimationsScript->PlayAnimations(indexAircraftSale, int(CacheGame::GetSpaceShipRank(ship)), 611);
    Log::Error("productIapUse: {}", productIapUse);
    const int points = VipPointsOfProduct(productIapUse);
    // A product worth no VIP points hides the label instead of showing "+0".
    lNumVipPoint->object->SetActive(points > 0);
    lNumVipPoint->SetText("+" + GameContext::FormatNumber(points));
  }

  void Btn_Buy_InApp() {
    PlayClick();
    IAPCallbackManager::Buy(productIapUse, PurchasePlace::push_server);
  }

  void Btn_Back() {
    PlayClick();
    Popups::HidePopupSaleAircraft();
  }

  // Not the hangar's purchase of the same ship, which unlocks it as it is.
  bool OnPurchaseSuccessed(const std::string& productName) {
    // The hangar can sell the same full-price product, so the id is not enough. Returning false
    // for its note keeps a hangar purchase from being raised to level 60 here.
    if (productName != productIapUse || IAPCallbackManager::CurrentPayload() == SellerNote::kHangar)
      return false;
    // The ship comes from the index kept when the offer opened, not from the product id. A late
    // delivery has no such index, and PurchaseGrants looks the ship up in the aircraft table by
    // product instead.
    const std::string name = PurchaseGrants::GrantShip(indexAircraftSaleUse);
    // The popup stays open to show its result, so the button goes away to prevent paying for the
    // same ship again.
    btnBuyObj->SetActive(false);
    Toast(HangarValue::GetUnlockDeviceNotify(name), 1.88f, 0.56f);
    return true;
  }

 private:
  Ref<Label> lNumPercentSale;
  Ref<Object> percentSaleObj;
  Ref<Label> lNameAircraft;
  Ref<Label> lLevelAircraft;
  Ref<AircraftAnimations> aircraftAnimationsScript;
  Ref<Label> lNumVipPoint;
  Ref<Label> lPriceOrigi;
  Ref<Label> lPriceSale;
  Ref<Object> btnBuyObj;
  // This product and indexAircraftSaleUse below have to name the same ship: the first is what the
  // player pays for, the second is what gets unlocked. The defaults agree on ship 2.
  std::string productIapUse = "unlock_aircraft_2";
  int indexAircraftSaleUse = 2;
};
REGISTER_COMPONENT(PopupPushAircraft);

// The infinity pack, pushed. Once bought its button stays hidden: the pack is sold once.
class PopupPushInfinityPack : public Component {
 public:
  static void Describe(Schema<PopupPushInfinityPack>& s) {
    s.Base<Component>().Fields(FIELD(buttonBuyObj).Required(), FIELD(lPrice_InfinityPack).Required(),
                               FIELD(lAmount));
    s.Operations(OP(Btn_InApp_InfinityPack), OP(Btn_Back));
  }

  void OnStarted() override {
    const std::string price = OrlenUtils::GetIapLocalizedPrice(IapPacks::kInfinityPack);
    OrlenUtils::ShowPrice(*lPrice_InfinityPack, price);
    // The amount label is the one optional field of this popup, so a layout may leave it out.
    if (lAmount) lAmount->SetText(GameContext::FormatNumber(IapPacks::InfinityAmount()));
    // As with the doubled packs, an offer left with the default price closes itself.
    if (price == OrlenUtils::priceDefault) Popups::HidePopupPushInfinityPack();
  }

  void OnEnabled() override {
    IAPCallbackManager::Subscribe(
        this, [this](const std::string& product) { return OnPurchaseSuccessed(product); });
  }
  void OnDisabled() override { IAPCallbackManager::Unsubscribe(this); }

  void Btn_InApp_InfinityPack() {
    PlayClick();
    IAPCallbackManager::Buy(IapPacks::kInfinityPack, PurchasePlace::push_server);
  }

  void Btn_Back() {
    PlayClick();
    Popups::HidePopupPushInfinityPack();
  }

  bool OnPurchaseSuccessed(const std::string& productName) {
    // The product alone decides, with no look at the payload: the grant is the same amount
    // whichever button started the purchase, and the same as the one for a late delivery.
    if (productName != IapPacks::kInfinityPack) return false;
    const std::string received = IapPacks::GrantInfinityPack(IapPacks::InfinityAmount());
    buttonBuyObj->SetActive(false);
    Toast(Received(received), 1.8f, 0.1f);
    return true;
  }

 private:
  Ref<Object> buttonBuyObj;
  Ref<Label> lPrice_InfinityPack;
  Ref<Label> lAmount;
};
REGISTER_COMPONENT(PopupPushInfinityPack);

// Lucky-wheel tickets, pushed. Only a purchase that this popup started pays it, so that the lucky wheel,
// which sells the same product, never pays one purchase twice.
class PopupPushTicket : public Component {
 public:
  static void Describe(Schema<PopupPushTicket>& s) {
    s.Base<Component>().Fields(FIELD(numTicket_Add), FIELD(buttonBuyObj).Required(),
                               FIELD(lPrice_TicketPack).Required());
    s.Operations(OP(Btn_InApp_Ticket), OP(Btn_Back));
  }

  void OnStarted() override {
    const std::string price = OrlenUtils::GetIapLocalizedPrice(kTicketPack);
    OrlenUtils::ShowPrice(*lPrice_TicketPack, price);
    if (price == OrlenUtils::priceDefault) Popups::HidePopupPushTicketLuckyPack();
  }

  // Each offer can be bought, whatever this popup sold before in the scene.
  void OnEnabled() override {
    // Undoes the hiding that a successful purchase leaves behind, since this pack, unlike the
    // infinity pack, may be sold again.
    buttonBuyObj->SetActive(true);
    IAPCallbackManager::Subscribe(
        this, [this](const std::string& product) { return OnPurchaseSuccessed(product); });
  }
  void OnDisabled() override { IAPCallbackManager::Unsubscribe(this); }

  void Btn_InApp_Ticket() {
    PlayClick();
    // Marks the purchase as this popup's. It has to be set before Buy, because OnPurchaseSuccessed
    // takes a paid product only while the mark still holds this value.
    SornCacheGame::IAP_BuyType_ID = BuyerId();
    IAPCallbackManager::Buy(kTicketPack, PurchasePlace::push_server);
  }

  void Btn_Back() {
    PlayClick();
    Popups::HidePopupPushTicketLuckyPack();
  }

  bool OnPurchaseSuccessed(const std::string& productName) {
    // All three must fit: the product, the mark left by this popup's own button, and a payload
    // that is not the lucky wheel's. Otherwise nothing is paid here, and the refusal leaves the
    // purchase to another taker.
    if (productName != kTicketPack || SornCacheGame::IAP_BuyType_ID != BuyerId() ||
        IAPCallbackManager::CurrentPayload() == SellerNote::kLuckyWheel)
      return false;
    // Uses up the mark, so one press pays at most once here. Zero cannot match a buyer, since
    // buyer ids start at -1 and go down: handle index 0 gives -1 and index 4 gives -5.
    SornCacheGame::IAP_BuyType_ID = 0;
    SornCacheGame::AddSpinTickets(numTicket_Add);
    buttonBuyObj->SetActive(false);
    Toast(Received(" +" + GameContext::AmountOf(numTicket_Add, "ticket")), 1.8f, 0.1f);
    return true;
  }

 private:
  // Below zero, so that it never meets the lucky wheel's own mark.
  int BuyerId() const { return -1 - int(GetHandle().index); }

  // The tickets paid while this popup is open; content can set another number. A late delivery
  // pays the store product's amount instead, so the two have to agree for a purchase to bring the
  // same either way.
  int numTicket_Add = 12;
  Ref<Object> buttonBuyObj;
  Ref<Label> lPrice_TicketPack;
};
REGISTER_COMPONENT(PopupPushTicket);

}  // namespace korvane
