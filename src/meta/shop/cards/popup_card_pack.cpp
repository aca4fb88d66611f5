/*
 * Sells one pack of a ship's cards and gems at a time, and runs a teaser panel that leads to the
 * lucky box or the shop. The offer is kept as two stored numbers, a price and a ship index, from
 * which the tier, the product name and the cards are worked out whenever they are needed. A
 * purchase reported while the popup is enabled is granted from that offer, and a late delivery
 * from the payload text that the buy button attached. Both end in GrantPack, which closes the sale
 * and pays.
 */
#include "meta/shop/cards/popup_card_pack.h"

#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/countdown_label.h"
#include "core/device_looks.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/base/number_text.h"
#include "engine/base/strings.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/hangar_value.h"
#include "meta/catalog/reward_catalog.h"
#include "meta/lucky_box/lucky_box.h"
#include "meta/shop/panel_btn_pack.h"
#include "meta/shop/popup_shop.h"
#include "meta/store/iap_callback_manager.h"
#include "meta/store/orlen_utils.h"
#include "meta/vip/vip_benefits.h"

namespace korvane {
namespace {

constexpr float kReceiptSeconds = 1.8f;

// Both halves of the offer are stored, so that the popup can be drawn again when it is enabled
// without a new message from the server.
save::StoredInt TypePriceSell() {
  return save::Int("TypePricePopupCardPack", 5);
}

save::StoredInt IndexAircraftSell() {
  return save::Int("IndexAircaftPopupCardPack", ToInt(AircraftTypeEnum::SkyWraith));
}

// General cards, where the server names a ship that does not exist.
const Reward& CardsOnSale() {
  const Reward* cards = RewardCatalog::FindCards(AircraftId(IndexAircraftSell().Get()));
  // The catalogue must hold cards for id 0, which every unknown ship falls back on.
  return cards ? *cards : *RewardCatalog::FindCards(AircraftId(0));
}

void RefreshOfferButton() {
  // The panel with the offer's button may not exist just now; then there is nothing to redraw.
  if (const Ref<PanelBtnPack> buttons = PanelBtnPack::Instance()) buttons->ShowButtonStart();
}

}  // namespace

USES_ASSETS("term", "Notifi_HaveReceived_ChangeKey", "gem", "msg_unlock_aircraft_by_collect_card");

void CardPackTier::Describe(Schema<CardPackTier>& s) {
  s.Fields(FIELD(price), FIELD(cards), FIELD(gems));
}

void PopupCardPack::Describe(Schema<PopupCardPack>& s) {
  s.Base<Component>().Fields(FIELD(tiers).Required(), FIELD(lNameCardGet).Required(),
                             FIELD(lnumCardGet).Required(), FIELD(sCardGet).Required(),
                             FIELD(lnumGemGet).Required(), FIELD(lnumVipPoint).Required(),
                             FIELD(btnBuyObj).Required(), FIELD(lCountdownPopupCardPack).Required());
  s.Operations(OP(Btn_InApp_CardPack), OP(Btn_Back));
}
REGISTER_COMPONENT(PopupCardPack);

// The tiers must not be empty, since the first one answers for an unknown price.
const CardPackTier& PopupCardPack::Tier() const {
  const auto found = std::ranges::find(tiers, TypePriceSell().Get(), &CardPackTier::price);
  return found != tiers.end() ? *found : tiers.front();
}

// The price, the ship, the sale flag and the finishing time are all set before SetDataStart, which
// reads each of them back.
void PopupCardPack::GetDataServer(int typePrice, int indexAircraft) {
  constexpr int kShips = GameContext::TOTAL_AIRCRAFT;
  TypePriceSell().Set(typePrice);
  // An index above the number of ships is brought down by that number once: kShips + 3 becomes 3,
  // while kShips itself stays.
  IndexAircraftSell().Set(indexAircraft > kShips ? indexAircraft - kShips : indexAircraft);
  CacheGame::SetPopupCardPackIsSelling(true);
  SornCacheGame::SetTimeFinishSaleCardPack();
  SetDataStart();
  RefreshOfferButton();
}

void PopupCardPack::SetDataStart() {
  const CardPackTier& tier = Tier();
  sCardGet->SetSprite(CardsOnSale().GiftIcon());
  lNameCardGet->SetText(HangarValue::CardName(CardsOnSale().device));
  lnumCardGet->SetText("+" + GameContext::FormatNumber(tier.cards));
  lnumGemGet->SetNumber(tier.gems);
  lnumVipPoint->SetNumber(VipPointsOfProduct(Product()));
  // Once the pack is bought the popup can still be opened, but without its buy button.
  btnBuyObj->SetActive(CacheGame::PopupCardPackIsSelling());
  if (const Ref<Object> price = btnBuyObj->Find("Label"))
    OrlenUtils::ShowPrice(*price->GetComponent<Label>(), OrlenUtils::GetIapLocalizedPrice(Product()));
  lCountdownPopupCardPack->CountTo(SornCacheGame::GetTimeFinishSaleCardPack());
}

void PopupCardPack::OnEnabled() {
  SetDataStart();
  // The callback holds this popup's pointer, so OnDisabled must take it back.
  IAPCallbackManager::Subscribe(this,
                                [this](const std::string& product) { return OnPurchaseSuccessed(product); });
}

void PopupCardPack::OnDisabled() {
  IAPCallbackManager::Unsubscribe(this);
}

std::string PopupCardPack::Product() const {
  // Built from the tier's price and not the stored one, so a price without a tier sells the first
  // tier's product, in line with the goods shown.
  return fmt::format("card_great_offer_{}", Tier().price);
}

void PopupCardPack::Btn_InApp_CardPack() {
  SoundManager::PlayClickButton();
  if (!CacheGame::PopupCardPackIsSelling()) return;
  const CardPackTier& tier = Tier();
  IAPCallbackManager::Buy(
      Product(), IAPCallbackManager::ShopOrPush(), "",
      fmt::format("card_pack;{};{};{}", tier.cards, tier.gems, IndexAircraftSell().Get()));
}

namespace {

// Ends the sale, pays the gems and cards, and returns the localized receipt. Showing that text is
// left to the caller, as a late delivery has no popup of its own here.
std::string GrantPack(const Reward& cards, int count, int gems) {
  CacheGame::SetPopupCardPackIsSelling(false);
  Wallet::Add(BuyType::Gem, gems, Why_SourceSink::PurchaseIAP, Where_SourceSink::Unknown);
  cards.Grant(count, Why_SourceSink::PurchaseIAP, Where_SourceSink::Unknown);
  RefreshOfferButton();
  const std::string goods = fmt::format("\n +{}\n +{}", HangarValue::AmountOfCards(count, cards.device),
                                        GameContext::AmountOf(gems, "gem"));
  return Localize("Notifi_HaveReceived_ChangeKey", {{"reward", goods}});
}

}  // namespace

bool PopupCardPack::OnPurchaseSuccessed(const std::string& productName) {
  // Another product's purchase is turned down before anything is granted.
  if (productName != Product()) return false;
  const CardPackTier& tier = Tier();
  const std::string notice = GrantPack(CardsOnSale(), tier.cards, tier.gems);
  // SetDataStart does not run again after a purchase, so the button is hidden here.
  btnBuyObj->SetActive(false);
  PopupManagerOrlen::ShowTextNotifiToast(notice, /*clickSuccess=*/true, kReceiptSeconds);
  return true;
}

// "card_pack;70;450;3": the cards, the gems and the ship.
std::optional<std::string> PopupCardPack::GrantPayload(const std::string& payload) {
  const std::vector<std::string> fields = Split(payload, ';');
  // Everything is checked before GrantPack runs, so a payload with a wrong tag, a missing field or
  // a number that does not parse grants nothing at all, rather than a part.
  if (fields.size() != 4 || fields[0] != "card_pack") return std::nullopt;
  const std::optional<int> cards = ParseInt(fields[1]);
  const std::optional<int> gems = ParseInt(fields[2]);
  const std::optional<int> ship = ParseInt(fields[3]);
  if (!cards || !gems || !ship) return std::nullopt;
  // The ship comes from the payload and not from the stored offer; an unknown one gives general
  // cards, as in CardsOnSale.
  const Reward* found = RewardCatalog::FindCards(AircraftId(*ship));
  const Reward& onSale = found ? *found : *RewardCatalog::FindCards(AircraftId(0));
  return GrantPack(onSale, *cards, *gems);
}

void PopupCardPack::Btn_Back() {
  SoundManager::PlayClickButton();
  PopupManagerOrlen::HideCardPackPopup();
}

void PopupCardPurchase::Describe(Schema<PopupCardPurchase>& s) {
  s.Base<Component>().Fields(FIELD(lUnlock).Required());
  s.Operations(OP(OnClickBtnOpen), OP(OnClickBtnBuy));
}
REGISTER_COMPONENT(PopupCardPurchase);

void PopupCardPurchase::OnCreated() {
  // The teaser names one fixed ship, whatever the pack on sale holds.
  lUnlock->SetTerm("msg_unlock_aircraft_by_collect_card",
                   {DeviceLooks::NameArgument("aircraft_name", AircraftTypeEnum::AtomicBlaster)});
}

void PopupCardPurchase::OnClickBtnOpen() {
  PopupManagerOrlen::Hide3PackPopup();
  // The box is looked up in the scenes; where there is none, the click only closes the popup.
  if (const Ref<PopupLuckyBox> box = Scenes::FindByType<PopupLuckyBox>()) box->ShowPopup();
}

void PopupCardPurchase::OnClickBtnBuy() {
  PopupManagerOrlen::Hide3PackPopup();
  PopupShop::Open(TypePanelShowInShop::CardPurchase);
}

}  // namespace korvane
