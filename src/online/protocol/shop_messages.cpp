#include "online/protocol/shop_messages.h"

#include "core/named_popups.h"
#include "core/popups_by_name.h"
#include "core/reward_item.h"
#include "core/rewards/claimed_rewards.h"
#include "core/save/wallet.h"
#include "online/cache_pvp.h"
#include "online/protocol/define_message.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// The reward of a clan-shop item, by groups of five ids.
constexpr int kRewardKeys[] = {31, 29, 30, 37, 10, 11, 12, 13};
constexpr int kIdsPerReward = 5;
// The first three of a code's rewards are granted.
constexpr size_t kMostGiftCodeRewards = 3;

// The medals are the server's: every stock that it sends tells them, whichever screen is open, or none.
void CacheShopItems(const std::optional<Shop>& shop) {
  if (!shop) return;
  CachePvp::SetMedal(shop->medal);
  if (!shop->shopItems) return;
  Online::Edit().clan.listShopItem.clear();
  for (const ShopItem& item : *shop->shopItems)
    Online::Edit().clan.listShopItem.push_back(std::make_shared<ShopItem>(item));
  Online().clan.changed.Raise();
}

}  // namespace

void ShopItem::Describe(Schema<ShopItem>& s) {
  s.Fields(FIELD(id), FIELD(name), FIELD(quantity), FIELD(price), FIELD(soldOut));
}

void Shop::Describe(Schema<Shop>& s) {
  s.Fields(FIELD(shopItems), FIELD(medal), FIELD(resetPrice), FIELD(timeToReset), FIELD(resetRemain));
}

void GiftcodeItem::Describe(Schema<GiftcodeItem>& s) {
  s.Fields(FIELD(id), FIELD(item), FIELD(value));
}

void Giftcode::Describe(Schema<Giftcode>& s) {
  s.Fields(FIELD(code), FIELD(desc), FIELD(items));
}

DEFINE_REQUEST(CSMyShop, MY_SHOP);
DEFINE_REQUEST(CSShopReset, SHOP_RESET, FIELD(purchaseId));
DEFINE_REQUEST(CSShopBuyItem, SHOP_BUY_ITEM, FIELD(itemId), FIELD(purchaseId));
DEFINE_REQUEST(CSGiftcode, GIFT_CODE, FIELD(giftcode), FIELD(action), FIELD(purchaseId));

DEFINE_RESPONSE(SCMyShop, MY_SHOP, FIELD(shop));
DEFINE_RESPONSE(SCShopReset, SHOP_RESET, FIELD(shop), CONSTANT(NOT_ENOUGH_MEDAL),
                CONSTANT(NOT_ENOUGH_RESET_QUOTA));
DEFINE_RESPONSE(SCShopBuyItem, SHOP_BUY_ITEM, FIELD(itemId), FIELD(shop), FIELD(stockGone),
                CONSTANT(NOT_ENOUGH_MEDAL), CONSTANT(ITEM_NOT_IN_SHOP), CONSTANT(ITEM_SOLD_OUT));
DEFINE_RESPONSE(SCShop, SHOP, FIELD(ordersGold), FIELD(promotionsGold), FIELD(serverX2PurchaseGold),
                FIELD(ordersGem), FIELD(promotionsGem), FIELD(serverX2PurchaseGem), FIELD(firstTabIndex));
DEFINE_RESPONSE(SCVip, VIP, FIELD(vip), FIELD(vipPoint));
DEFINE_RESPONSE(SCGiftcode, GIFT_CODE, FIELD(action), FIELD(data), CONSTANT(GIFTCODE_WAS_USED),
                CONSTANT(GIFTCODE_WAS_NOT_FOUND), CONSTANT(GIFTCODE_TOO_MANY_TRIES));

void SCMyShop::OnData() {
  if (status == SUCCESS) CacheShopItems(shop);
  Online().clan.shop.Raise(*this);
}

void SCShopReset::OnData() {
  if (status == SUCCESS) CacheShopItems(shop);
  Online().clan.shopReset.Raise(*this);
}

int SCShopBuyItem::RewardKeyOf(int itemId) {
  if (itemId < 1 || itemId > kIdsPerReward * int(std::size(kRewardKeys))) return 0;
  return kRewardKeys[(itemId - 1) / kIdsPerReward];
}

// An answer without a stock, or to no purchase that the game asked for, grants nothing.
void SCShopBuyItem::OnData() {
  if (status == SUCCESS && shop && shop->shopItems && !Login::IsUnasked(*this)) {
    if (stockGone)
      CachePvp::SetMedal(shop->medal);
    else
      CacheShopItems(shop);
    const auto bought = std::ranges::find(*shop->shopItems, itemId, &ShopItem::id);
    if (bought != shop->shopItems->end() && RewardKeyOf(itemId) != 0) {
      // The item is the player's as the answer arrives, whichever screen is open; the popup only shows it.
      ClaimedRewards::Grant({{.key = RewardKeyOf(itemId), .value = bought->quantity}},
                            Why_SourceSink::ClanShop, Where_SourceSink::BuyItem, isSentAgain);
    }
  }
  Online().clan.shopBought.Raise(*this);
}

// Whatever the status; a value that the answer lacks keeps what is stored.
void SCShop::OnData() {
  if (ordersGold) CachePvp::SetListOrdersGold(*ordersGold);
  if (promotionsGold) CachePvp::SetListPromotionsGold(*promotionsGold);
  if (ordersGem) CachePvp::SetListOrdersGem(*ordersGem);
  if (promotionsGem) CachePvp::SetListPromotionsGem(*promotionsGem);
  if (serverX2PurchaseGold) Online::Edit().config.x2PurchaseGold = *serverX2PurchaseGold;
  if (serverX2PurchaseGem) Online::Edit().config.x2PurchaseGem = *serverX2PurchaseGem;
  Online().config.changed.Raise();
  if (firstTabIndex) CachePvp::SetFirstTabIndex(*firstTabIndex);
  Wallet::ShowOffersOnBar();
}

// The server raises the points, never lowers them, and a level so reached is taken without congratulation.
void SCVip::OnData() {
  CachePvp::SetRestoreVip(1);
  if (vipPoint > CachePvp::myVipPoint()) CachePvp::SetMyVipPoint(vipPoint);
  CachePvp::SetRestoreVip(0);
}

// A code taken pays its first three rewards here, so that an answer that comes after the popup closed, or
// again after the login, is not lost; the popup only hears of it.
void SCGiftcode::OnData() {
  if (status == SUCCESS && isAnswer && data) {
    std::vector<ItemVolumeKorvaneMail> granted;
    for (const GiftcodeItem& item : data->items) {
      if (granted.size() == kMostGiftCodeRewards) break;
      granted.push_back({.key = item.id, .value = item.value});
    }
    ClaimedRewards::Grant(granted, Why_SourceSink::GiftCode, Where_SourceSink::Unknown, isSentAgain);
  }
  Online().offers.giftCode.Raise(*this);
}

}  // namespace korvane
