#include "online/protocol/random_shop_messages.h"

#include "core/event_name.h"
#include "core/save/bounded_sum.h"
#include "engine/scene/messages.h"
#include "online/protocol/define_message.h"

namespace korvane {

void RandomShopItem::Describe(Schema<RandomShopItem>& s) {
  s.Fields(FIELD(id), FIELD(name), FIELD(quantity), FIELD(price), FIELD(extraAmount), FIELD(sale),
           FIELD(soldOut));
}

int RandomShopItem::FinalQuantity() const {
  return sale ? BoundedSum(quantity, extraAmount) : quantity;
}

void RandomShop::Describe(Schema<RandomShop>& s) {
  s.Fields(FIELD(shopItems), FIELD(resetPrice), FIELD(timeToReset), FIELD(resetRemain));
}

DEFINE_REQUEST(CSMyRandomShop, MY_RANDOM_SHOP);
DEFINE_REQUEST(CSRandomShopReset, RANDOM_SHOP_RESET);
DEFINE_REQUEST(CSRandomShopBuyItem, RANDOM_SHOP_BUY_ITEM, FIELD(itemId));

DEFINE_RESPONSE(SCMyRandomShop, MY_RANDOM_SHOP, FIELD(shop));
DEFINE_RESPONSE(SCRandomShopReset, RANDOM_SHOP_RESET, FIELD(shop), CONSTANT(NOT_ENOUGH_RESET_QUOTA));
DEFINE_RESPONSE(SCRandomShopBuyItem, RANDOM_SHOP_BUY_ITEM, FIELD(itemId), FIELD(randomShop),
                CONSTANT(ITEM_NOT_IN_SHOP), CONSTANT(ITEM_SOLD_OUT));

void SCMyRandomShop::OnData() {
  Messages::Send(EventName::RandomShop::MyRandomShop, Shared(this));
}

void SCRandomShopReset::OnData() {
  Messages::Send(EventName::RandomShop::RandomShopReset, Shared(this));
}

void SCRandomShopBuyItem::OnData() {
  Messages::Send(EventName::RandomShop::RandomShopBuyItem, Shared(this));
}

}  // namespace korvane
