#include "meta/shop/cards/popup_random_card.h"

#include "app/feature_gates.h"
#include "app/popups/refusal_toast.h"
#include "app/widgets/countdown_label.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/time/calendar.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/hangar_messages.h"
#include "meta/catalog/hangar_value.h"
#include "meta/catalog/reward_catalog.h"
#include "meta/rewards/popup_item_reward.h"
#include "meta/store/popup_quest_open_iap.h"
#include "online/protocol/events.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr RefusalText kBuyRefusals[] = {{SCRandomShopBuyItem::ITEM_SOLD_OUT, "msg_item_sold_out"},
                                        {SCRandomShopBuyItem::ITEM_NOT_IN_SHOP, "msg_item_not_in_shop"}};
constexpr RefusalText kResetRefusals[] = {
    {SCRandomShopReset::NOT_ENOUGH_RESET_QUOTA, "msg_not_enough_reset_quota"}};

// One order at a time, or two could be checked against the same gems.
bool IsOrdering() {
  return Online::IsWaiting(Events::RANDOM_SHOP_BUY_ITEM) || Online::IsWaiting(Events::RANDOM_SHOP_RESET);
}

// The server takes an order's gems from its copy of the saved game, which the gems' own reports keep current
// only from level 4: the whole save goes first.
void SendPurse(std::string_view where) {
  PvpUtil::SendUpdatePlayer("RandomCardShop", where);
}

}  // namespace

USES_ASSETS("term", "msg_have_used_reset", "msg_not_enough_reset_quota", "msg_item_sold_out",
            "msg_item_not_in_shop", "msg_wait_until_ready");

void ElementRandomCard::Describe(Schema<ElementRandomCard>& s) {
  s.Base<Component>().Fields(FIELD(sItem).Required(), FIELD(lName).Required(), FIELD(lQuantity).Required(),
                             FIELD(lQuantitySale).Required(), FIELD(lPrice).Required(),
                             FIELD(enableBtnBuy).Required(), FIELD(disableBtnBuy).Required(),
                             FIELD(saleObjects).Required());
  s.Operations(OP(OnClickBtnBuy));
}
REGISTER_COMPONENT(ElementRandomCard);

void ElementRandomCard::CreateItem(const RandomShopItem& item) {
  id = item.id;
  const Reward* gift = RewardCatalog::FindGift(item.name);
  const bool isCard = gift && gift->goods == Reward::Goods::Cards;
  sItem->SetForeignSprite(gift ? gift->GiftIcon() : "card_R", "card_R");
  lName->SetText(isCard ? HangarValue::CardName(gift->device) : "");
  lQuantity->SetText("+" + GameContext::FormatNumber(item.quantity));
  lQuantitySale->SetNumber(item.FinalQuantity());
  lPrice->SetNumber(item.price);
  enableBtnBuy->SetActive(!item.soldOut);
  disableBtnBuy->SetActive(item.soldOut);
  saleObjects->SetActive(item.sale);
}

void ElementRandomCard::OnClickBtnBuy() {
  object->GetComponentInParent<PopupRandomCard>()->Buy(id);
}

void PopupRandomCard::Describe(Schema<PopupRandomCard>& s) {
  s.Base<Component>().Fields(FIELD(elementRandomCards).Required(), FIELD(lPriceReset).Required(),
                             FIELD(lResetTime).Required(), FIELD(fxLoading).Required(),
                             FIELD(offlineNote).Required(), FIELD(canReset).Required(),
                             FIELD(cannotReset).Required(), FIELD(showHideObjects).Required());
  s.Operations(OP(OnClickBtnReset));
}
REGISTER_COMPONENT(PopupRandomCard);

void PopupRandomCard::OnCreated() {
  const OffersView& offers = Online().offers;
  offers.randomShop.Add(this, [this](const SCMyRandomShop& answer) { OnStock(answer); });
  offers.randomShopReset.Add(this, [this](const SCRandomShopReset& answer) { OnReset(answer); });
  offers.randomShopBought.Add(this, [this](const SCRandomShopBuyItem& answer) { OnBought(answer); });
}

void PopupRandomCard::OnEnabled() {
  AskForStock();
}

void PopupRandomCard::AskForStock() {
  const bool isOnline = NetManager::Instance().IsOnline();
  showHideObjects->SetActive(false);
  fxLoading->SetActive(isOnline);
  offlineNote->SetActive(!isOnline);
  if (!isOnline) return;
  Online::Act(this, CSMyRandomShop{}, {.failed = [this](const ActionFailure& failure) {
                fxLoading->SetActive(false);
                ShowFailure(failure, {}, RefusalTime::Held);
              }});
}

// A refusal is told by the action that asked.
void PopupRandomCard::OnStock(const SCMyRandomShop& answer) {
  if (answer.status != SCMessage::SUCCESS || !answer.shop) return;
  TakeStock(*answer.shop);
  fxLoading->SetActive(false);
  showHideObjects->SetActive(true);
}

void PopupRandomCard::TakeStock(const RandomShop& stock) {
  randomShop = stock;
  canReset->SetActive(stock.resetRemain > 0);
  cannotReset->SetActive(stock.resetRemain <= 0);
  lPriceReset->SetText(GameContext::FormatNumber(stock.resetPrice));
  // At least a second, so that a stock that arrives expired is not asked for in every frame.
  // On the calendar, which the play scripts move to pass a stock's eight hours with the server's.
  const double seconds = static_cast<double>(std::max<int64_t>(stock.timeToReset, 1));
  lResetTime->CountTo(Calendar::Now().AddSeconds(seconds), [this] { AskForStock(); });
  ShowItems();
}

void PopupRandomCard::ShowItems() {
  for (size_t i = 0; i < elementRandomCards.size(); ++i) {
    const bool isStocked = i < randomShop.shopItems.size();
    elementRandomCards[i]->object->SetActive(isStocked);
    if (isStocked) elementRandomCards[i]->CreateItem(randomShop.shopItems[i]);
  }
}

RandomShopItem* PopupRandomCard::FindItem(int itemId) {
  const auto found = std::ranges::find(randomShop.shopItems, itemId, &RandomShopItem::id);
  return found != randomShop.shopItems.end() ? &*found : nullptr;
}

void PopupRandomCard::Buy(int itemId) {
  SoundManager::PlayClickButton();
  const RandomShopItem* item = FindItem(itemId);
  if (!item || !Gate::IsOnline()) return;
  if (item->soldOut) return ShowRefusal(Localize("msg_item_sold_out"));
  if (IsOrdering()) return ShowRefusal(Localize("msg_wait_until_ready"));
  if (!CanPayOrExplain(BuyType::Gem, item->price)) return;
  SendPurse("Buy");
  Online::Act(this,
              CSRandomShopBuyItem{.itemId = itemId, .price = item->price, .cards = item->FinalQuantity()},
              {.failed = [](const ActionFailure& failure) { ShowFailure(failure, kBuyRefusals); }});
}

// What the server sold is paid for by the answer's handler, also a late one; the shop shows its stock, or
// asks for the one that stands where the answer's is gone. A refusal is told by the action that bought; one
// that says that the stock has changed, as another device bought from it or drew another, carries none, so
// the shop asks for it.
void PopupRandomCard::OnBought(const SCRandomShopBuyItem& answer) {
  if (answer.status == SCRandomShopBuyItem::ITEM_SOLD_OUT ||
      answer.status == SCRandomShopBuyItem::ITEM_NOT_IN_SHOP)
    return AskForStock();
  if (answer.status != SCMessage::SUCCESS || !answer.randomShop || !answer.Bought()) return;
  if (answer.stockGone)
    AskForStock();
  else
    TakeStock(*answer.randomShop);
  // An answer that the game never asked for granted nothing, and shows no gift.
  if (answer.isAnswer && !answer.isSentAgain) PopupItemReward::Open(1)->ShowLastGift(1);
  // The hangar may be open under the shop.
  Messages::Send(HangarMessages::kRewarded);
}

void PopupRandomCard::OnClickBtnReset() {
  SoundManager::PlayClickButton();
  if (!Gate::IsOnline()) return;
  if (randomShop.resetRemain <= 0) return ShowRefusal(Localize("msg_have_used_reset"));
  if (IsOrdering()) return ShowRefusal(Localize("msg_wait_until_ready"));
  if (!CanPayOrExplain(BuyType::Gem, randomShop.resetPrice)) return;
  SendPurse("Reset");
  Online::Act(this, CSRandomShopReset{.price = randomShop.resetPrice},
              {.failed = [](const ActionFailure& failure) { ShowFailure(failure, kResetRefusals); }});
}

// The restock that the server made is paid for by the answer's handler, also a late one. Restocks spent
// on another device leave this stock's count and price stale, which the shop asks for again.
void PopupRandomCard::OnReset(const SCRandomShopReset& answer) {
  if (answer.status == SCRandomShopReset::NOT_ENOUGH_RESET_QUOTA ||
      answer.status == SCRandomShopReset::RESET_PRICE_CHANGED)
    return AskForStock();
  if (answer.status != SCMessage::SUCCESS || !answer.shop) return;
  TakeStock(*answer.shop);
}

}  // namespace korvane
