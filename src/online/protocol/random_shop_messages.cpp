#include "online/protocol/random_shop_messages.h"

#include "core/save/bounded_sum.h"
#include "online/protocol/define_message.h"
#include "online/state/online_state.h"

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
DEFINE_REQUEST(CSRandomShopReset, RANDOM_SHOP_RESET, FIELD(purchaseId));
DEFINE_REQUEST(CSRandomShopBuyItem, RANDOM_SHOP_BUY_ITEM, FIELD(itemId), FIELD(purchaseId));

DEFINE_RESPONSE(SCMyRandomShop, MY_RANDOM_SHOP, FIELD(shop));
DEFINE_RESPONSE(SCRandomShopReset, RANDOM_SHOP_RESET, FIELD(shop), CONSTANT(NOT_ENOUGH_RESET_QUOTA));
DEFINE_RESPONSE(SCRandomShopBuyItem, RANDOM_SHOP_BUY_ITEM, FIELD(itemId), FIELD(randomShop),
                CONSTANT(ITEM_NOT_IN_SHOP), CONSTANT(ITEM_SOLD_OUT));

void SCMyRandomShop::OnData() {
  Online().offers.randomShop.Raise(*this);
}

void SCRandomShopReset::OnData() {
  Online().offers.randomShopReset.Raise(*this);
}

void SCRandomShopBuyItem::OnData() {
  Online().offers.randomShopBought.Raise(*this);
}

}  // namespace korvane
