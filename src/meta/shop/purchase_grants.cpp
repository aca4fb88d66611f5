#include "meta/shop/purchase_grants.h"

#include "core/prelude.h"
#include "core/save/sorn_cache_game.h"
#include "engine/text/localization.h"
#include "meta/shop/iap_packs.h"
#include "meta/shop/packs/pack_tabs.h"
#include "meta/shop/store_products.h"

namespace korvane {
namespace {

constexpr char kTicketPack[] = "inapp_luckywheel";

}  // namespace

USES_ASSETS("term", "ticket");

std::optional<std::string> PurchaseGrants::Grant(const std::string& productId, const std::string& payload) {
  for (const BuyType currency : {BuyType::Gold, BuyType::Gem}) {
    if (const int pack = IapPacks::PackOf(currency, productId)) {
      const bool isDoubled = payload == kDoubled || IapPacks::IsDoubled(currency, pack);
      return IapPacks::Grant(currency, pack, IapPacks::BaseAmount(currency, pack) * (isDoubled ? 2 : 1));
    }
  }
  if (productId == kTicketPack) {
    const int tickets = payload == kLuckyWheel ? kLuckyWheelTickets : StoreProductOf(kTicketPack).amount;
    SornCacheGame::AddSpinTickets(tickets);
    return fmt::format(" +{} {}", tickets, Localize("ticket"));
  }
  if (productId == PopupStarterPack::kProduct) return PopupStarterPack::Grant();
  if (productId == PopupPremiumPack::kProduct) return PopupPremiumPack::Grant();
  if (productId == "inapp_vippack_sale_lv2" || productId == "inapp_vippack_sale_lv3")
    return PopupVipPack::Grant();
  if (RoyaltyMembership::IsProduct(productId)) return RoyaltyMembership::Grant();
  if (productId == IapPacks::kInfinityPack) return IapPacks::GrantInfinityPack(IapPacks::InfinityAmount());
  return std::nullopt;
}

}  // namespace korvane
