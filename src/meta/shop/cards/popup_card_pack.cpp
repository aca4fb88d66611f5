#include "meta/shop/cards/popup_card_pack.h"

#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/countdown_label.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/hangar/hangar_value.h"
#include "meta/lucky_box/lucky_box.h"
#include "meta/rewards/reward_catalog.h"
#include "meta/shop/panel_btn_pack.h"
#include "meta/shop/popup_shop.h"

namespace korvane {
namespace {

constexpr float kReceiptSeconds = 1.8f;

save::StoredInt TypePriceSell() {
  return save::Int("TypePricePopupCardPack", 5);
}

save::StoredInt IndexAircraftSell() {
  return save::Int("IndexAircaftPopupCardPack", ToInt(AircraftTypeEnum::SkyWraith));
}

// General cards, where the server names a ship that does not exist.
const Reward& CardsOnSale() {
  const Reward* cards = RewardCatalog::FindCards(AircraftId(IndexAircraftSell().Get()));
  return cards ? *cards : *RewardCatalog::FindCards(AircraftId(0));
}

void RefreshOfferButton() {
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

const CardPackTier& PopupCardPack::Tier() const {
  const auto found = std::ranges::find(tiers, TypePriceSell().Get(), &CardPackTier::price);
  return found != tiers.end() ? *found : tiers.front();
}

void PopupCardPack::GetDataServer(int typePrice, int indexAircraft) {
  constexpr int kShips = GameContext::TOTAL_AIRCRAFT;
  TypePriceSell().Set(typePrice);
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
  lnumCardGet->SetText(fmt::format("+{}", tier.cards));
  lnumGemGet->SetNumber(tier.gems);
  lnumVipPoint->SetNumber(tier.price);
  btnBuyObj->SetActive(CacheGame::PopupCardPackIsSelling());
  lCountdownPopupCardPack->CountTo(SornCacheGame::GetTimeFinishSaleCardPack());
}

void PopupCardPack::Btn_InApp_CardPack() {
  SoundManager::PlayClickButton();
  if (!CacheGame::PopupCardPackIsSelling()) return;
  const CardPackTier& tier = Tier();
  CacheGame::SetPopupCardPackIsSelling(false);
  Wallet::Add(BuyType::Gem, tier.gems, Why_SourceSink::PurchaseIAP, Where_SourceSink::Unknown);
  CardsOnSale().Grant(tier.cards, Why_SourceSink::PurchaseIAP, Where_SourceSink::Unknown);
  btnBuyObj->SetActive(false);
  RefreshOfferButton();

  const std::string goods =
      fmt::format("\n +{} {}\n +{} {}", tier.cards, lNameCardGet->Text(), tier.gems, Localize("gem"));
  PopupManagerOrlen::ShowTextNotifiToast(Localize("Notifi_HaveReceived_ChangeKey", {{"reward", goods}}),
                                         /*clickSuccess=*/true, kReceiptSeconds);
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
  lUnlock->SetTerm("msg_unlock_aircraft_by_collect_card",
                   {{"aircraft_name", HangarValue::DeviceName(AircraftTypeEnum::AtomicBlaster)}});
}

void PopupCardPurchase::OnClickBtnOpen() {
  PopupManagerOrlen::Hide3PackPopup();
  if (const Ref<PopupLuckyBox> box = Scenes::FindByType<PopupLuckyBox>()) box->ShowPopup();
}

void PopupCardPurchase::OnClickBtnBuy() {
  PopupManagerOrlen::Hide3PackPopup();
  PopupShop::Open(TypePanelShowInShop::CardPurchase);
}

}  // namespace korvane
