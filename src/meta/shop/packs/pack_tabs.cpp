/*
 * Runs three shop tabs that sell a starter pack, a premium pack that runs for a time and a VIP
 * pack. On opening, a tab works out its offer from the save and starts to listen for purchases;
 * its buy button only starts one. When the store names the tab's product, the tab grants the
 * goods, tells the player in a toast and withdraws the offer. Display and grant choose devices
 * through the same helpers, so a change to what a pack holds belongs there. The flags that the
 * grants write in the save decide what is still on offer.
 */
#include "meta/shop/packs/pack_tabs.h"

#include <cmath>
#include <optional>

#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/countdown_label.h"
#include "core/game_context.h"
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/wallet.h"
#include "core/sound/sound_manager.h"
#include "core/tables/device_sheets.h"
#include "engine/animation/frame_animation.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/scene/timers.h"
#include "engine/text/localization.h"
#include "engine/time/calendar.h"
#include "engine/ui/label.h"
#include "game/player/device_animations.h"
#include "meta/catalog/hangar_value.h"
#include "meta/hangar/select_device_handler.h"
#include "meta/hangar/small_widgets.h"
#include "meta/shop/packs/popup_3pack.h"
#include "meta/shop/panel_btn_pack.h"
#include "meta/store/iap_callback_manager.h"
#include "meta/store/orlen_utils.h"
#include "online/session/pvp_util.h"
#include "services/store.h"

namespace korvane {
namespace {

using Why = Why_SourceSink;
using Where = Where_SourceSink;

constexpr float kNoticeSeconds = 1.8f;
constexpr int kStarterLevel = 30;
constexpr int kStarterGold = 10000;
constexpr int kStarterGems = 400;
constexpr int kStarterCards = 50;
constexpr int kPremiumPowerUps = 10;
constexpr int kPremiumGold = 10000;
constexpr int kVipLevel = 60;
constexpr int kVipEnergy = 500;
constexpr int kVipGold = 50000;
constexpr int kVipCards = 100;
constexpr int kVipMessageLevel = 36;

// Only a stored 1 counts as owned; a device with any other value can still be offered.
bool Owns(Device device) {
  return CacheGame::GetDeviceIsUnlocked(device) == 1;
}

// The list is in order of preference, not of number: from {4, 1, 2}, a player who owns 4 gets 1.
// The result is empty once the whole list is owned, which the packs take as the sign to give cards
// instead.
std::optional<Device> FirstNotOwned(DeviceKind kind, std::initializer_list<int> types) {
  for (const int type : types) {
    if (!Owns({kind, type})) return Device{kind, type};
  }
  return std::nullopt;
}

std::optional<Device> StarterAircraft() {
  return FirstNotOwned(DeviceKind::Aircraft, {2, 3, 6});
}

std::optional<Device> StarterWingman() {
  return FirstNotOwned(DeviceKind::Wingman, {4, 1, 2, 3, 5, 6});
}

// The idle frames declared below cover just these three types, so a type added here needs its
// frames declared there too.
std::optional<Device> VipAircraft() {
  return FirstNotOwned(DeviceKind::Aircraft, {7, 8, 9});
}

std::optional<Device> VipWing() {
  return FirstNotOwned(DeviceKind::Wing, {1, 2, 3, 4});
}

// Whatever is neither an aircraft nor a wingman is looked up in the wing sheet, so a further kind
// would need its own line before it could be passed in.
Rank BeginRank(Device device) {
  if (device.kind == DeviceKind::Aircraft) return Rank(AircraftSheet::Get(device.type).begin_rank);
  if (device.kind == DeviceKind::Wingman) return Rank(WingmanSheet::Get(device.type).begin_rank);
  return Rank(WingSheet::Get(device.type).begin_rank);
}

// Drone 4 comes at rank B, whatever its own first rank; the rest at their first.
Rank StarterRank(Device device) {
  return device.kind == DeviceKind::Wingman && device.type == 4 ? Rank::B : BeginRank(device);
}

// Sets the level outright, so it would lower a device that stood higher; the packs pass only
// devices not yet owned. Without a rank, the stored one is left as it is: the starter pack gives a
// rank, the VIP pack none.
void Unlock(Device device, int level, std::optional<Rank> rank) {
  CacheGame::SetDeviceIsUnlocked(device, 1);
  CacheGame::SetDeviceLevel(device, level);
  if (rank) CacheGame::SetDeviceRank(device, *rank);
}

void AddGeneralCards(DeviceKind kind, int amount) {
  // The setter takes the new total, not the gain: with 30 cards held, a grant of 50 writes 80, as
  // long as the sum stays within its bound.
  SornCacheGame::SetGeneralCards(kind, BoundedSum(SornCacheGame::GetGeneralCards(kind), amount),
                                 Why::PurchaseIAP, Where::Unknown);
}

// Text for display only: it may be an earlier price from storage, or priceDefault when neither the
// store nor storage knows the product.
std::string Price(const std::string& product) {
  return OrlenUtils::GetIapLocalizedPrice(product);
}

// A success toast a moment after the grant, by real time: it outlives the tab.
void ShowNotifiComplete(const std::string& text, float delay) {
  AfterSeconds(
      kNoOwner, delay, [text] { PopupManagerOrlen::ShowTextNotifiToast(text, true, kNoticeSeconds); },
      TimeKind::Real);
}

// The term meets its piece with no space of its own: lines that start with a name are set off by one.
std::string Received(const std::string& lines) {
  // The premium pack's lines begin with a line break and go in unchanged, below the term. The
  // starter and VIP lines begin with a name or a number of cards, and get the space.
  return Localize("Notifi_HaveReceived_ChangeKey",
                  {{"reward", lines.starts_with('\n') ? lines : " " + lines}});
}

// A pack bought once for good: the home screen's pack buttons show what is left, and the server has the save
// that holds it.
void KeepPurchase() {
  if (const Ref<PanelBtnPack> panel = PanelBtnPack::Instance()) panel->ShowButtonStart();
  // Grants call this last, after the flag, the devices and the wallet are written, so that the
  // save sent holds the whole pack.
  PvpUtil::SendUpdatePlayer();
}

// Buying a pack while its advert panel is open starts the shared advert count afresh.
void CloseAdvertPanel(const Ref<Object>& panel) {
  // With the panel absent or closed, the count stays, and a purchase made then does not cost the
  // player the videos already watched.
  if (!panel || !panel->IsActiveInScene()) return;
  CacheGame::SetNumberWatchAdsToGetPack(0);
  panel->SetActive(false);
}

}  // namespace

USES_ASSETS("term", "Notifi_HaveReceived_ChangeKey", "gold", "gem", "energy", "power_up", "level",
            "item_name_uni_aircraft_card", "item_name_uni_drone_card", "popup_vip_buy_msg", "msg_vip_pack",
            "msg_premium_pack_time_again");
// Get_AircraftWingman_Sale puts these names together at run time from a type and a first rank, so
// a search for a full name finds no use of it. The pattern covers 3 types by 7 ranks, 21 names; a
// first rank outside 1 to 7 would ask for frames not declared here.
USES_ASSETS("frames", "aircraft{7,8,9}_e{1..7}_idle");

namespace {

// A tab hears the store's purchases only while it is shown. Hidden, it also ends its routines and forgets a
// purchase that the server pushed.
template <class Tab>
void HearPurchases(Tab& tab) {
  // The callback holds the tab by reference, so the tab must unsubscribe before it goes away; each
  // tab does so in OnDisabled. Its result tells whether the product was the tab's own.
  IAPCallbackManager::Subscribe(
      &tab, [&tab](const std::string& product) { return tab.OnPurchaseSuccessed(product); });
}

void StopHearingPurchases(Component& tab) {
  tab.StopAllRoutines();
  IAPCallbackManager::isServerPush = false;
  IAPCallbackManager::Unsubscribe(&tab);
}

// The tab's way to its advert panel.
void OpenAdvertPanel(const Ref<Object>& panel) {
  SoundManager::PlayClickButton();
  // The panel is an optional field: a layout without one only plays the click.
  if (panel) panel->SetActive(true);
}

// Videos earn only a pack that is for sale: one bought would be given again for nothing.
void OfferAdverts(const Ref<Object>& button, const Ref<Object>& panel, bool isOnOffer) {
  if (button) button->SetActive(isOnOffer);
  // A standing offer leaves the panel as it is, open or closed; only the end of the offer closes
  // it.
  if (!isOnOffer && panel) panel->SetActive(false);
}

}  // namespace

// The starter pack.

void PopupStarterPack::OnClickButtonWatchAds() {
  OpenAdvertPanel(panelWatchAdsBuyPack);
}

void PopupStarterPack::Describe(Schema<PopupStarterPack>& s) {
  // The two advert fields are the only ones here not marked as required, which is why the shared
  // advert helpers test them for null and the other fields are used directly.
  s.Base<Component>().Fields(FIELD(panelWatchAdsBuyPack), FIELD(btnWatchAds), FIELD(btnBuyPack).Required(),
                             FIELD(aircraftItem).Required(), FIELD(aircraftCardItem).Required(),
                             FIELD(droneItem).Required(), FIELD(droneCardItem).Required(),
                             FIELD(lPrice_BeforeSale).Required(), FIELD(lPrice_StartPack).Required(),
                             FIELD(discountPercent).Required(), FIELD(lAircraft).Required(),
                             FIELD(lDrone).Required());
  s.Operations(OP(Btn_BuyStarterPack), OP(Btn_Back), OP(OnClickButtonWatchAds));
}
REGISTER_COMPONENT(PopupStarterPack);

// More than a getter: it also writes the discount label. The percentage is a fixed text, not
// worked out from the two prices, so a change of price in the store does not move it.
std::string PopupStarterPack::GetProductUse() {
  discountPercent->SetText("-85%");
  return kProduct;
}

void PopupStarterPack::OnStarted() {
  // The buy button orders this product and OnPurchaseSuccessed compares against it, so it has to
  // be set before either can do its work.
  productIapUse = GetProductUse();
  OrlenUtils::ShowPrice(*lPrice_BeforeSale, Price("inapp_gem_20usd"));
  OrlenUtils::ShowPrice(*lPrice_StartPack, Price(kProduct));
  // The default text means that no price was found in the store or in storage. The popup is then
  // hidden rather than left open without a real price; the product shown as the price before the
  // sale decides this for the whole popup.
  if (Price("inapp_gem_20usd") == OrlenUtils::priceDefault) PopupManagerOrlen::Hide3PackPopup();
}

// Sold once: Grant sets the flag, and nothing in these tabs clears it.
bool PopupStarterPack::IsOnOffer() {
  return CacheGame::GetPurchasedStarterPack() != 1;
}

void PopupStarterPack::OnEnabled() {
  // Worked out again at each opening, since a device unlocked while the tab was hidden changes
  // what the pack would give.
  GetItemSale();
  isClickBtnPurchase = false;
  OfferAdverts(btnWatchAds, panelWatchAdsBuyPack, IsOnOffer());
  HearPurchases(*this);
}

void PopupStarterPack::OnDisabled() {
  StopHearingPurchases(*this);
}

// Aircraft and drone are settled apart, so the offer can be mixed: a player who owns aircraft 2, 3
// and 6 but not drone 4 sees 50 aircraft cards beside drone 4 at level 30. Each choice shows one
// of two objects and hides the other, and has to match the branches in Grant.
void PopupStarterPack::GetItemSale() {
  const std::optional<Device> aircraft = StarterAircraft();
  aircraftItem->object->SetActive(aircraft.has_value());
  aircraftCardItem->SetActive(!aircraft);
  if (aircraft) {
    aircraftItem->CreateItem(*aircraft, StarterRank(*aircraft));
    lAircraft->SetText(fmt::format("- {} [fbaa1c]{} {}[-]", HangarValue::DeviceName(*aircraft),
                                   Localize("level"), kStarterLevel));
  } else {
    lAircraft->SetText("- " + HangarValue::AmountOfCards(kStarterCards, {DeviceKind::Aircraft, 0}));
  }
  const std::optional<Device> wingman = StarterWingman();
  droneItem->object->SetActive(wingman.has_value());
  droneCardItem->SetActive(!wingman);
  if (wingman) {
    droneItem->CreateItem(*wingman, StarterRank(*wingman));
    lDrone->SetText(fmt::format("- {} [fbaa1c]{} {}[-]", HangarValue::DeviceName(*wingman), Localize("level"),
                                kStarterLevel));
  } else {
    // Type 0 names no single drone: it goes with the general cards that Grant adds in this case.
    lDrone->SetText("- " + HangarValue::AmountOfCards(kStarterCards, {DeviceKind::Wingman, 0}));
  }
}

void PopupStarterPack::Btn_BuyStarterPack() {
  SoundManager::PlayClickButton();
  IAPCallbackManager::Buy(productIapUse, IAPCallbackManager::ShopOrPush());
}

void PopupStarterPack::Btn_Back() {
  SoundManager::PlayClickButton();
}

bool PopupStarterPack::OnPurchaseSuccessed(const std::string& productName) {
  // A purchase of another product is left unclaimed and changes nothing here.
  if (productName != productIapUse) return false;
  CallBackBuyPack();
  return true;
}

std::string PopupStarterPack::Grant() {
  CacheGame::SetPurchasedStarterPack(1);
  Wallet::Add(BuyType::Gold, kStarterGold, Why::PurchaseIAP, Where::Unknown);
  Wallet::Add(BuyType::Gem, kStarterGems, Why::PurchaseIAP, Where::Unknown);
  std::string lines;
  // The device is asked for once and kept. After Unlock, a second call to StarterAircraft would
  // name the next one: with 2 just unlocked it gives 3, and the toast would tell of an aircraft
  // that the player did not get.
  if (const std::optional<Device> aircraft = StarterAircraft()) {
    Unlock(*aircraft, kStarterLevel, StarterRank(*aircraft));
    lines = HangarValue::DeviceName(*aircraft);
  } else {
    AddGeneralCards(DeviceKind::Aircraft, kStarterCards);
    lines = HangarValue::AmountOfCards(kStarterCards, {DeviceKind::Aircraft, 0});
  }
  if (const std::optional<Device> wingman = StarterWingman()) {
    Unlock(*wingman, kStarterLevel, StarterRank(*wingman));
    // From the second item on, each line brings its own break in front, so the text starts with
    // the first item and has no empty line at its end.
    lines += "\n" + HangarValue::DeviceName(*wingman);
  } else {
    AddGeneralCards(DeviceKind::Wingman, kStarterCards);
    lines += "\n" + HangarValue::AmountOfCards(kStarterCards, {DeviceKind::Wingman, 0});
  }
  lines += fmt::format("\n{}\n{}", GameContext::AmountOf(kStarterGold, "gold"),
                       GameContext::AmountOf(kStarterGems, "gem"));
  KeepPurchase();
  return lines;
}

void PopupStarterPack::CallBackBuyPack() {
  // Grant runs here, while the toast's text is put together, so the purchase flag is already set
  // when the lines below ask whether the pack is on offer.
  ShowNotifiComplete(Received(Grant()), 0.56f);
  btnBuyPack->SetActive(false);
  OfferAdverts(btnWatchAds, panelWatchAdsBuyPack, IsOnOffer());
  if (const Ref<Popup3Pack> popup = Popup3Pack::Instance())
    popup->btnStarterPack->SetActive(CacheGame::GetPurchasedStarterPack() != 1);
}

// The premium pack.

void PopupPremiumPack::Describe(Schema<PopupPremiumPack>& s) {
  s.Base<Component>().Fields(FIELD(panelWatchAdsBuyPack), FIELD(btnWatchAds), FIELD(btnBuyPack).Required(),
                             FIELD(popupPremiumPack), FIELD(lPrice_BeforeSale).Required(),
                             FIELD(lPrice_PremiumPack).Required(), FIELD(countdownTimeText).Required());
  s.Operations(OP(Btn_BuyPremiumPack), OP(OnClickButtonPremiumPack), OP(OnClickButtonBack), OP(ResetPurchase),
               OP(OnClickButtonWatchAds));
}
REGISTER_COMPONENT(PopupPremiumPack);

bool PopupPremiumPack::IsPurchased() {
  return SornCacheGame::IsAlreadyPurchasePremiumPack();
}

// Not while its days run.
bool PopupPremiumPack::IsOnOffer() {
  return !IsPurchased();
}

// This tab shows only what the store says now, and never closes the popup.
void PopupPremiumPack::OnStarted() {
  // The store is started before it is asked. A product that it does not know leaves its label's
  // text untouched.
  IAPCallbackManager::StartStore();
  if (const auto before = services::Store::Get().Find("inapp_20usd"))
    lPrice_BeforeSale->SetForeignText(before->priceText);
  if (const auto price = services::Store::Get().Find(kProduct))
    lPrice_PremiumPack->SetForeignText(price->priceText);
}

void PopupPremiumPack::OnEnabled() {
  isClickBtnPurchase = false;
  ShowOffer();
  HearPurchases(*this);
}

// The buy button and the countdown exclude each other: while the pack runs, the time left takes
// the button's place.
void PopupPremiumPack::ShowOffer() {
  OfferAdverts(btnWatchAds, panelWatchAdsBuyPack, IsOnOffer());
  if (IsPurchased()) {
    btnBuyPack->SetActive(false);
    StartCountdown();
  } else {
    countdownTimeText->object->SetActive(false);
    btnBuyPack->SetActive(true);
  }
}

void PopupPremiumPack::OnDisabled() {
  StopHearingPurchases(*this);
}

// The time left is rounded up to whole seconds: 89.2 seconds count as 90, so the countdown does
// not end the pack before its own clock does.
void PopupPremiumPack::StartCountdown() {
  countdownTimeText->object->SetActive(true);
  // By the clock that ends the pack, on the game's real time.
  const auto seconds = static_cast<int64_t>(std::ceil(SornCacheGame::PremiumPackLeft().TotalSeconds()));
  countdownTimeText->CountFor(seconds, [this] {
    countdownTimeText->object->SetActive(false);
    btnBuyPack->SetActive(true);
    // Has to come before OfferAdverts, which reads the flag cleared here: with the flag still set,
    // the advert button would stay hidden although the pack is for sale again.
    Expire();
    OfferAdverts(btnWatchAds, panelWatchAdsBuyPack, IsOnOffer());
  });
}

// The flag, not the clock, is what IsPurchased reads, so the pack counts as bought until this
// runs. The save is then sent, so that the server learns of the end as well.
void PopupPremiumPack::Expire() {
  SornCacheGame::SetAlreadyPurchasePremiumPack(false);
  PvpUtil::SendUpdatePlayer("CountDown_PremiumPack");
}

void PopupPremiumPack::OnClickButtonWatchAds() {
  OpenAdvertPanel(panelWatchAdsBuyPack);
}

void PopupPremiumPack::Btn_BuyPremiumPack() {
  SoundManager::PlayClickButton();
  IAPCallbackManager::Buy(kProduct, IAPCallbackManager::ShopOrPush());
}

void PopupPremiumPack::OnClickButtonPremiumPack() {
  SoundManager::PlayClickButton();
  // An optional panel again: without it, this button and the back button only play the click.
  if (popupPremiumPack) popupPremiumPack->SetActive(true);
}

void PopupPremiumPack::OnClickButtonBack() {
  SoundManager::PlayClickButton();
  if (popupPremiumPack) popupPremiumPack->SetActive(false);
}

// Puts the pack back on sale by clearing the same flag as Expire, but sends no save.
void PopupPremiumPack::ResetPurchase() {
  btnBuyPack->SetActive(true);
  SornCacheGame::SetAlreadyPurchasePremiumPack(false);
  OfferAdverts(btnWatchAds, panelWatchAdsBuyPack, IsOnOffer());
}

bool PopupPremiumPack::OnPurchaseSuccessed(const std::string& productName) {
  if (productName != kProduct) return false;
  // The shared count starts afresh before the grant withdraws the panel.
  CloseAdvertPanel(panelWatchAdsBuyPack);
  CallBackBuyPack();
  return true;
}

std::string PopupPremiumPack::Grant() {
  // Two records make a running pack: the flag puts it off sale, and the start gives
  // PremiumPackLeft the time to count from. The countdown needs both.
  SornCacheGame::SetAlreadyPurchasePremiumPack(true);
  SornCacheGame::StartPremiumPack();
  // The setter takes a total, so the ten are added to the stored number first: 5 held become 15,
  // within the bound.
  CacheGame::SetTotalItemPowerUp(BoundedSum(CacheGame::GetTotalItemPowerUp(), kPremiumPowerUps));
  Wallet::Add(BuyType::Gold, kPremiumGold, Why::PurchaseIAP, Where::Unknown);
  return fmt::format("\n{}\n{}", GameContext::AmountOf(kPremiumGold, "gold"),
                     GameContext::AmountOf(kPremiumPowerUps, "power_up"));
}

void PopupPremiumPack::CallBackBuyPack() {
  // Granted before anything is shown: IsOnOffer reads the flag that it sets, and StartCountdown
  // the time that it starts.
  const std::string lines = Grant();
  btnBuyPack->SetActive(false);
  OfferAdverts(btnWatchAds, panelWatchAdsBuyPack, IsOnOffer());
  ShowNotifiComplete(Received(lines), 0.6f);
  StartCountdown();
}

// The VIP pack.

void PopupVipPack::Describe(Schema<PopupVipPack>& s) {
  s.Base<Component>().Fields(
      FIELD(panelWatchAdsBuyPack), FIELD(btnWatchAds), FIELD(animAircraftSale).Required(),
      FIELD(animWingmanSale).Required(), FIELD(lAircraftSale).Required(), FIELD(lWingSale).Required(),
      FIELD(sCardWing).Required(), FIELD(sCardWingman).Required(), FIELD(lPrice_BeforeSale).Required(),
      FIELD(lPrice_VipPack).Required(), FIELD(lPrice_BeforeSale_Sever).Required(),
      FIELD(lPrice_VipPack_Sever).Required(), FIELD(lPrice_VipPack_Sale).Required(),
      FIELD(discountPercent).Required(), FIELD(objButton20Usd).Required(),
      FIELD(objButtonSale15Usd).Required(), FIELD(lVipPoint).Required(), FIELD(lBuyMessage).Required(),
      FIELD(lAircraftLevel).Required(), FIELD(lWingLevel).Required());
  s.Operations(OP(Btn_BuyVipPack), OP(Btn_Back), OP(OnClickButtonWatchAds));
}
REGISTER_COMPONENT(PopupVipPack);

void PopupVipPack::OnStarted() {
  DelayGetLocalizeData();
}

// Fills the labels of both sales, whichever is on, because GetProductUse only switches the buttons
// and may choose the other sale at a later opening.
void PopupVipPack::DelayGetLocalizeData() {
  OrlenUtils::ShowPrice(*lPrice_BeforeSale, Price("inapp_vippack_beforesale"));
  OrlenUtils::ShowPrice(*lPrice_BeforeSale_Sever, Price("inapp_vippack_beforesale"));
  OrlenUtils::ShowPrice(*lPrice_VipPack, Price("inapp_vippack_sale_lv2"));
  OrlenUtils::ShowPrice(*lPrice_VipPack_Sever, Price("inapp_vippack_sale_lv2"));
  OrlenUtils::ShowPrice(*lPrice_VipPack_Sale, Price("inapp_vippack_sale_lv3"));
  if (Price("inapp_vippack_beforesale") == OrlenUtils::priceDefault) PopupManagerOrlen::Hide3PackPopup();
}

bool PopupVipPack::IsOnOffer() {
  return CacheGame::GetPurchasedVIPPack() != 1;
}

void PopupVipPack::OnEnabled() {
  isClickBtnPurchase = false;
  // Settled at each opening before the tab starts to listen, so that a purchase is compared with
  // the product on show.
  GetProductUse();
  Get_AircraftWingman_Sale();
  OfferAdverts(btnWatchAds, panelWatchAdsBuyPack, IsOnOffer());
  HearPurchases(*this);
}

void PopupVipPack::OnDisabled() {
  StopHearingPurchases(*this);
}

// Button, percentage and product have to change together, or the player would be charged for
// another offer than the one shown. With the server's sale on, they are the second button, -75%
// and the lv3 product; otherwise the first button, -60% and the lv2 product. The choice holds
// until the tab is next opened, even if the server's flag changes meanwhile.
void PopupVipPack::GetProductUse() {
  const bool isDeeper = GameContext::serverSaleVipPack;
  objButton20Usd->SetActive(!isDeeper);
  objButtonSale15Usd->SetActive(isDeeper);
  discountPercent->SetText(isDeeper ? "-75%" : "-60%");
  productIapUse = isDeeper ? "inapp_vippack_sale_lv3" : "inapp_vippack_sale_lv2";
  lVipPoint->SetText("+20");
}

void PopupVipPack::Get_AircraftWingman_Sale() {
  const std::optional<Device> aircraft = VipAircraft();
  animAircraftSale->object->SetActive(aircraft.has_value());
  // The card pictures are shifted by one kind against the devices that they replace. With no
  // aircraft left, the wing cards show, and with no wing left, the wingman cards, just as Grant
  // gives them.
  sCardWing->SetActive(!aircraft);
  if (aircraft) {
    // Type 7 with a first rank of 3 plays aircraft7_e3_idle. The name must follow the pattern
    // declared for the frames above.
    animAircraftSale->Play(fmt::format("aircraft{}_e{}_idle", aircraft->type, int(BeginRank(*aircraft))));
    lAircraftSale->SetText(HangarValue::DeviceName(*aircraft));
  }
  const std::optional<Device> wing = VipWing();
  // What this animation shows is a wing, whatever the field's name says; no wingman is unlocked by
  // this pack.
  animWingmanSale->object->SetActive(wing.has_value());
  sCardWingman->SetActive(!wing);
  if (wing) {
    animWingmanSale->PlayAnimations(*wing, BeginRank(*wing));
    lWingSale->SetText(HangarValue::DeviceName(*wing));
  }
  // Here, as the names are, so that each opening reads in the language of the moment.
  lAircraftLevel->SetText(fmt::format("{} {}", Localize("level"), kVipLevel));
  lWingLevel->SetText(fmt::format("{} {}", Localize("level"), kVipLevel));
  // The message turns at 36: a player at 35 reads popup_vip_buy_msg, one at 36 reads msg_vip_pack.
  lBuyMessage->SetTerm(CacheGame::GetMaxLevel3Difficult() < kVipMessageLevel ? "popup_vip_buy_msg"
                                                                             : "msg_vip_pack");
}

void PopupVipPack::OnClickButtonWatchAds() {
  OpenAdvertPanel(panelWatchAdsBuyPack);
}

void PopupVipPack::Btn_BuyVipPack() {
  SoundManager::PlayClickButton();
  IAPCallbackManager::Buy(productIapUse, IAPCallbackManager::ShopOrPush());
}

void PopupVipPack::Btn_Back() {
  SoundManager::PlayClickButton();
}

bool PopupVipPack::OnPurchaseSuccessed(const std::string& productName) {
  if (productName != productIapUse) return false;
  // Has to precede the callback, whose OfferAdverts hides the panel: CloseAdvertPanel passes over
  // a hidden panel, and the shared advert count would then not be set back.
  CloseAdvertPanel(panelWatchAdsBuyPack);
  CallBackBuyPack();
  return true;
}

std::string PopupVipPack::Grant() {
  CacheGame::SetPurchasedVIPPack(1);
  std::string lines;
  if (const std::optional<Device> aircraft = VipAircraft()) {
    Unlock(*aircraft, kVipLevel, std::nullopt);
    // Sent after the unlock, so that a listener that reads the save finds the device owned. A pack
    // that unlocks both an aircraft and a wing sends it twice.
    Messages::Send(SelectDeviceHandler::kDevicesChangedMessage);
    lines = HangarValue::DeviceName(*aircraft);
  } else {
    // Wing cards, as the offer has always given.
    AddGeneralCards(DeviceKind::Wing, kVipCards);
    lines = HangarValue::AmountOfCards(kVipCards, {DeviceKind::Wing, 0});
  }
  if (const std::optional<Device> wing = VipWing()) {
    Unlock(*wing, kVipLevel, std::nullopt);
    Messages::Send(SelectDeviceHandler::kDevicesChangedMessage);
    lines += "\n" + HangarValue::DeviceName(*wing);
  } else {
    // Wingman cards stand in for a wing here; the picture chosen in Get_AircraftWingman_Sale has
    // to stay in step.
    AddGeneralCards(DeviceKind::Wingman, kVipCards);
    lines += "\n" + HangarValue::AmountOfCards(kVipCards, {DeviceKind::Wingman, 0});
  }
  lines += fmt::format("\n{}\n{}", GameContext::AmountOf(kVipEnergy, "energy"),
                       GameContext::AmountOf(kVipGold, "gold"));
  Wallet::Add(BuyType::Energy, kVipEnergy, Why::PurchaseIAP, Where::Unknown);
  Wallet::Add(BuyType::Gold, kVipGold, Why::PurchaseIAP, Where::Unknown);
  // Comes after the energy and the gold, so that they are in the save that is sent.
  KeepPurchase();
  return lines;
}

void PopupVipPack::CallBackBuyPack() {
  ShowNotifiComplete(Received(Grant()), 0.56f);
  // Both buttons go, whichever sale was on, since the two products sell the same pack and it is
  // sold once.
  objButton20Usd->SetActive(false);
  objButtonSale15Usd->SetActive(false);
  OfferAdverts(btnWatchAds, panelWatchAdsBuyPack, IsOnOffer());
  if (const Ref<Popup3Pack> popup = Popup3Pack::Instance())
    popup->btnVipPack->SetActive(CacheGame::GetPurchasedVIPPack() != 1);
}

}  // namespace korvane
