/*
 * Describes the card shop's records and settles its purchases. The handlers for a restock and a
 * bought item check that the answer succeeded, has the data they need and was asked for, and only
 * then touch the player's gems and cards. Whatever the checks said, a signal follows, so that a
 * screen hears of a refusal too.
 */
#include "online/protocol/random_shop_messages.h"

#include "core/game_context.h"
#include "core/save/bounded_sum.h"
#include "core/save/wallet.h"
#include "engine/base/log.h"
#include "online/protocol/define_message.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr Why_SourceSink kWhy = Why_SourceSink::RandomCardShop;

}  // namespace

void RandomShopItem::Describe(Schema<RandomShopItem>& s) {
  s.Fields(FIELD(id), FIELD(name), FIELD(quantity), FIELD(price), FIELD(extraAmount), FIELD(sale),
           FIELD(soldOut));
}

// The extra amount counts only during a sale: 10 cards with 5 extra make 15 on sale, otherwise 10.
int RandomShopItem::FinalQuantity() const {
  return sale ? BoundedSum(quantity, extraAmount) : quantity;
}

void RandomShop::Describe(Schema<RandomShop>& s) {
  s.Fields(FIELD(shopItems), FIELD(resetPrice), FIELD(timeToReset), FIELD(resetRemain));
}

DEFINE_REQUEST(CSMyRandomShop, MY_RANDOM_SHOP);
DEFINE_REQUEST(CSRandomShopReset, RANDOM_SHOP_RESET, FIELD(price), FIELD(purchaseId));
DEFINE_REQUEST(CSRandomShopBuyItem, RANDOM_SHOP_BUY_ITEM, FIELD(itemId), FIELD(price), FIELD(cards),
               FIELD(purchaseId));

DEFINE_RESPONSE(SCMyRandomShop, MY_RANDOM_SHOP, FIELD(shop));
DEFINE_RESPONSE(SCRandomShopReset, RANDOM_SHOP_RESET, FIELD(shop), FIELD(price),
                CONSTANT(NOT_ENOUGH_RESET_QUOTA), CONSTANT(RESET_PRICE_CHANGED));
DEFINE_RESPONSE(SCRandomShopBuyItem, RANDOM_SHOP_BUY_ITEM, FIELD(itemId), FIELD(randomShop), FIELD(stockGone),
                CONSTANT(ITEM_NOT_IN_SHOP), CONSTANT(ITEM_SOLD_OUT));

void SCMyRandomShop::OnData() {
  Online().offers.randomShop.Raise(*this);
}

// The card shop's gems are the game's: it pays for what the server sold from the answer itself, whichever
// screen is open, or none (the answer may come late, or after a login that sent the purchase again), and
// only for a purchase that it asked for.
void SCRandomShopReset::OnData() {
  // IsUnasked comes last because it logs: a refusal or an answer without a shop causes no warning.
  if (status == SUCCESS && shop && !Login::IsUnasked(*this)) {
    if (price < 0) Log::Warning("Dropped a restock's price below zero");
    // The charge is held between 0 and the balance: a price of 50 against 30 gems takes 30, and a
    // price of -5 takes nothing instead of adding gems.
    Wallet::Add(BuyType::Gem, -std::min(std::max(price, 0), Wallet::Balance(BuyType::Gem)), kWhy,
                Where_SourceSink::RandomCardReset);
  }
  Online().offers.randomShopReset.Raise(*this);
}

void SCRandomShopBuyItem::OnData() {
  // Points into this record's own shop, and is null if the shop is absent or lacks the item; then
  // nothing is granted or charged.
  const RandomShopItem* item = Bought();
  if (status == SUCCESS && item && !Login::IsUnasked(*this)) {
    GameContext::AddGiftToPlayer(item->name, item->FinalQuantity(), /*displayImmediately=*/true, kWhy,
                                 Where_SourceSink::RandomCard);
    // The price is for the whole lot and not for each card: 10 cards at a price of 50 take 50
    // gems.
    Wallet::Add(BuyType::Gem, -std::min(std::max(item->price, 0), Wallet::Balance(BuyType::Gem)), kWhy,
                Where_SourceSink::RandomCard);
  }
  Online().offers.randomShopBought.Raise(*this);
}

// Name, amount and price are read from the shop in the answer, so the sold item must still be
// listed there. If an id occurs twice, the first one counts.
const RandomShopItem* SCRandomShopBuyItem::Bought() const {
  if (!randomShop) return nullptr;
  const auto found = std::ranges::find(randomShop->shopItems, itemId, &RandomShopItem::id);
  return found != randomShop->shopItems.end() ? &*found : nullptr;
}

}  // namespace korvane
