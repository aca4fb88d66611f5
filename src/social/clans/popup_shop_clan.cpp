#include "social/clans/popup_shop_clan.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/countdown_label.h"
#include "core/game_context.h"
#include "engine/base/strings.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/time/countdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/protocol/shop_messages.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr float kToastSeconds = 1.5f;
constexpr int kIdsPerGroup = 5;
constexpr int kLastId = 40;
// The offer pictures by group of five ids; the ship packs follow the art's own numbering.
constexpr const char* kPictures[] = {"Enegy_p{}",     "Cardwing1_P{}", "Cardwing2_P{}", "Cardwing3_P{}",
                                     "A1_Cardpack{}", "A3_Cardpack{}", "A2_Cardpack{}", "A5_Cardpack{}"};

std::string PictureOf(int id) {
  if (id < 1 || id > kLastId) return "";
  return fmt::format(fmt::runtime(kPictures[(id - 1) / kIdsPerGroup]), (id - 1) % kIdsPerGroup + 1);
}

std::string Time(int64_t seconds) {
  return fmt::format("[FFFF00FF]{}[-]", CountdownLabel::HoursText(seconds));
}

constexpr RefusalText kBuyRefusals[] = {{SCShopBuyItem::NOT_ENOUGH_MEDAL, "msg_not_enough_medal"},
                                        {SCShopBuyItem::ITEM_NOT_IN_SHOP, "msg_item_not_in_shop"},
                                        {SCShopBuyItem::ITEM_SOLD_OUT, "msg_item_sold_out"}};

}  // namespace

USES_ASSETS("sprite", "Enegy_p{1..5}", "Cardwing{1..3}_P{1..5}", "A{1..3}_Cardpack{1..5}",
            "A5_Cardpack{1..5}", "clan_medal", PopupShopClan::BTN_RED, PopupShopClan::BTN_GREY,
            PopupShopClan::CARD, PopupShopClan::ENERGY);
USES_ASSETS("term", "reset_in", "or_reset_now", "out_of_reset", "sold_out", "msg_not_enough_medal",
            "msg_item_not_in_shop", "msg_item_sold_out", "msg_not_enough_reset_quota", "msg_have_used_reset",
            "notifi_pvp_disconnect_server", "msg_server_not_answering", "error", "success");

void ItemShopClan::Describe(Schema<ItemShopClan>& s) {
  s.Base<Component>().Fields(FIELD(sItem).Required(), FIELD(lQuantity).Required(),
                             FIELD(sQuantity).Required(), FIELD(sBackgroundPrice).Required(),
                             FIELD(lPrice).Required(), FIELD(lPriceSoldOut).Required(),
                             FIELD(sPrice).Required());
  s.Operations(OP(Buy));
}
REGISTER_COMPONENT(ItemShopClan);

void ItemShopClan::Show(const ShopItem& item, int shownSlot) {
  slot = shownSlot;
  sItem->SetForeignSprite(PictureOf(item.id));
  lQuantity->SetText(GameContext::FormatNumber(item.quantity));
  const bool isEnergy = item.id < kIdsPerGroup + 1;
  sQuantity->SetSprite(isEnergy ? PopupShopClan::ENERGY : PopupShopClan::CARD);
  sQuantity->object->SetLocalScale(Vec3{isEnergy ? 1.0f : 0.7f});
  lPrice->SetText(item.soldOut ? "" : GameContext::FormatNumber(item.price));
  lPriceSoldOut->SetText(item.soldOut ? Localize("sold_out") : "");
  sPrice->object->SetActive(!item.soldOut);
  sBackgroundPrice->SetSprite(item.soldOut ? PopupShopClan::BTN_GREY : PopupShopClan::BTN_RED);
}

void ItemShopClan::Buy() {
  if (const Ref<PopupShopClan> popup = object->GetComponentInParent<PopupShopClan>()) popup->BuyItem(slot);
}

void PopupShopClan::Describe(Schema<PopupShopClan>& s) {
  s.Base<Component>().Fields(FIELD(lMedalTop).Required(), FIELD(lResetTime).Required(),
                             FIELD(lPriceReset).Required(), FIELD(lButtonReset).Required(),
                             FIELD(sButtonResetPrice).Required(), FIELD(slots).Required());
  s.Operations(OP(ButtonReset), OP(ButtonClose));
}
REGISTER_COMPONENT(PopupShopClan);

void PopupShopClan::OnEnabled() {
  lMedalTop->SetText(GameContext::FormatNumber(CachePvp::Medal()));
  Online().clan.shop.Add(this, [this](const SCMyShop& answer) { OnMyShop(answer); });
  Online().clan.shopBought.Add(this, [this](const SCShopBuyItem& answer) { OnShopBuyItem(answer); });
  Online().clan.shopReset.Add(this, [this](const SCShopReset& answer) { OnShopReset(answer); });
  AskForShop();
}

void PopupShopClan::OnDisabled() {
  Online().clan.shop.Remove(this);
  Online().clan.shopBought.Remove(this);
  Online().clan.shopReset.Remove(this);
}

void PopupShopClan::Toast(const std::string& text, bool success) {
  PopupManagerOrlen::ShowTextNotifiToast(text, success, kToastSeconds);
}

void PopupShopClan::AskForShop() {
  Online::Act(this, CSMyShop{}, {.failed = ShowUnanswered});
}

void PopupShopClan::OnMyShop(const SCMyShop& answer) {
  if (answer.status != SCMessage::SUCCESS) return Toast(RefusalToast(answer));
  if (answer.shop) TakeShop(*answer.shop);
}

// Keeps the shop, starts its countdown again, and redraws it. The server's time to the restock counts at
// least a second, as the card shop's does, so that an answer whose restock has passed asks again only once
// the count has run, and at most what a count holds.
void PopupShopClan::TakeShop(const Shop& shop) {
  m_shop = shop;
  StopRoutine("countdown");
  const int64_t seconds = std::clamp<int64_t>(shop.timeToReset, 1, std::numeric_limits<int>::max());
  StartRoutine("countdown", CountDown(seconds));
  ReloadShop(shop);
}

// A refusal is told by the action that bought. It says that the stock or the medals changed unseen by this
// screen, as on another device, so the shop is asked for again, as it is for a stock that is gone; a late
// answer still redraws it.
void PopupShopClan::OnShopBuyItem(const SCShopBuyItem& answer) {
  if (answer.status != SCMessage::SUCCESS || answer.stockGone) return AskForShop();
  if (answer.shop) TakeShop(*answer.shop);
}

// A refusal is told by the restock's action, and has the shop asked for again; a late answer still
// restocks it.
void PopupShopClan::OnShopReset(const SCShopReset& answer) {
  if (answer.status != SCMessage::SUCCESS) return AskForShop();
  if (answer.isAnswer) Toast(Localize("success"), true);
  if (answer.shop) TakeShop(*answer.shop);
}

// The medals were taken by the answer's handler.
void PopupShopClan::ReloadShop(const Shop& shop) {
  lMedalTop->SetText(GameContext::FormatNumber(shop.medal));
  shopResetPrice = shop.resetPrice;
  const bool canReset = shop.resetRemain != 0;
  lPriceReset->SetText(canReset ? GameContext::FormatNumber(shop.resetPrice) : "");
  sButtonResetPrice->object->SetActive(canReset);
  lButtonReset->SetText(Localize(canReset ? "or_reset_now" : "out_of_reset"));
  // With no price beside it, the caption takes the middle of its button.
  const Vec3 caption = lButtonReset->object->LocalPosition();
  if (!captionBesidePrice) captionBesidePrice = caption.x;
  lButtonReset->object->SetLocalPosition(Vec3{canReset ? *captionBesidePrice : 0.0f, caption.y, caption.z});
  for (int at = 0; at < SLOTS && at < std::ssize(slots); ++at) {
    const bool shown = at < std::ssize(Online().clan.listShopItem);
    slots.at(at)->object->SetActive(shown);
    if (shown) slots.at(at)->Show(*Online().clan.listShopItem.at(at), at);
  }
}

void PopupShopClan::ShowTime(int64_t seconds) {
  lResetTime->SetText(Localize("reset_in", {{"time", Time(seconds)}}));
}

Routine PopupShopClan::CountDown(int64_t remaining) {
  co_await engine::CountDown(remaining, [this](int64_t left) { ShowTime(left); });
  co_await RealSeconds(1);
  AskForShop();
}

// The stock and the medals are checked here only when the server can be asked; offline says so first. A
// sold-out offer says so before the medals, as the server's refusals do, whatever it would cost.
void PopupShopClan::BuyItem(int slot) {
  if (slot < 0 || slot >= std::ssize(Online().clan.listShopItem)) return;
  const ShopItem& item = *Online().clan.listShopItem.at(slot);
  if (NetManager::Instance().IsOnline() && item.soldOut) return Toast(Localize("msg_item_sold_out"));
  if (NetManager::Instance().IsOnline() && CachePvp::Medal() < item.price)
    return Toast(Localize("msg_not_enough_medal"));
  Online::Act(this, CSShopBuyItem{.itemId = item.id},
              {.failed = [](const ActionFailure& failure) { ShowFailure(failure, kBuyRefusals); }});
}

// Nothing happens before the first shop has arrived.
void PopupShopClan::ButtonReset() {
  if (!m_shop) return;
  if (m_shop->resetRemain == 0) return Toast(Localize("msg_have_used_reset"));
  PopupManager::ShowResetShopClanPopup(shopResetPrice);
}

void PopupShopClan::ButtonClose() {
  PopupManager::HideShopClanPopup();
}

}  // namespace korvane
