/*
 * Turns a currency and a pack number into a store product and back, tells whether that pack pays
 * double now, and pays a bought pack into the wallet. Grant adds exactly the amount it is given
 * and asks nothing about doubling, so that is the caller's to work out. In the one-time mode the
 * mark that Grant sets changes the next answer of IsDoubled, so the doubling has to be read before
 * the grant.
 */
#include "meta/store/iap_packs.h"

#include <array>

#include "core/game_context.h"
#include "core/prelude.h"
#include "core/save/cache_game.h"
#include "engine/text/localization.h"
#include "meta/store/store_products.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

using Products = std::array<std::string, IapPacks::kPacks>;

const Products kGold = {"inapp_2usd",  "inapp_gold_5usd",  "inapp_10usd",
                        "inapp_20usd", "inapp_gold_50usd", "inapp_100usd"};
const Products kGems = {"inapp_gem_2usd",  "inapp_gem_5usd",  "inapp_gem_10usd",
                        "inapp_gem_20usd", "inapp_gem_50usd", "inapp_gem_100usd"};

// Whatever is not Gold gets the gem table, so a third currency would pass unnoticed.
const Products& ProductsOf(BuyType currency) {
  return currency == BuyType::Gold ? kGold : kGems;
}

bool IsBought(BuyType currency, int pack) {
  return (currency == BuyType::Gold ? CacheGame::GetInappGoldOneTime(pack)
                                    : CacheGame::GetInappGemOneTime(pack)) == 1;
}

bool IsServerDoubling(BuyType currency) {
  return (currency == BuyType::Gold ? Online().config.x2PurchaseGold : Online().config.x2PurchaseGem) == 1;
}

bool IsPromoted(BuyType currency, int pack) {
  const std::vector<int> promoted =
      currency == BuyType::Gold ? CachePvp::listPromotionsGold() : CachePvp::listPromotionsGem();
  return std::ranges::count(promoted, pack) > 0;
}

}  // namespace

USES_ASSETS("term", "gold", "gem");

// Pack 0, which PackOf gives for an unknown product, throws std::out_of_range here just as 7 does:
// rule it out first.
const std::string& IapPacks::ProductOf(BuyType currency, int pack) {
  return ProductsOf(currency).at(pack - 1);
}

// "inapp_10usd" stands at index 2 of the gold table and gives 3; asked for as a gem pack it gives
// 0.
int IapPacks::PackOf(BuyType currency, const std::string& productId) {
  const Products& products = ProductsOf(currency);
  const auto found = std::ranges::find(products, productId);
  return found == products.end() ? 0 : int(found - products.begin()) + 1;
}

int IapPacks::BaseAmount(BuyType currency, int pack) {
  return StoreProductOf(ProductOf(currency, pack)).amount;
}

int IapPacks::InfinityAmount() {
  return StoreProductOf(kInfinityPack).amount;
}

// The one-time mode replaces the server's sales rather than adding to them: while it is on, a pack
// already bought grants single even if the server doubles its whole currency.
bool IapPacks::IsDoubled(BuyType currency, int pack) {
  if (CachePvp::sCClientConfig().turnOnPurchaseOneTime != 0) return !IsBought(currency, pack);
  return IsServerDoubling(currency) || IsPromoted(currency, pack);
}

services::PurchasePlace IapPacks::PlaceOf(BuyType currency, int pack) {
  const bool isSale = IsServerDoubling(currency) || IsPromoted(currency, pack);
  return isSale ? services::PurchasePlace::shop_sale : services::PurchasePlace::shop;
}

// With marksBought false only the wallet changes, and a first-purchase bonus stays open.
std::string IapPacks::Grant(BuyType currency, int pack, int amount, bool marksBought) {
  Wallet::Add(currency, amount, Why_SourceSink::PurchaseIAP, Where_SourceSink::Unknown);
  if (!marksBought) return ReceivedText(amount, currency);
  if (currency == BuyType::Gold) CacheGame::SetInappGoldOneTime(pack, 1);
  if (currency == BuyType::Gem) CacheGame::SetInappGemOneTime(pack, 1);
  return ReceivedText(amount, currency);
}

std::string IapPacks::GrantInfinityPack(int amount) {
  Wallet::Add(BuyType::Gold, amount, Why_SourceSink::PurchaseIAP, Where_SourceSink::Unknown);
  CacheGame::SetBuyInfinityPack(1);
  return ReceivedText(amount, BuyType::Gold);
}

std::string IapPacks::ReceivedText(int amount, BuyType currency) {
  return " +" + GameContext::AmountOf(amount, currency == BuyType::Gold ? "gold" : "gem");
}

}  // namespace korvane
