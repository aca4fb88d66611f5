#include "meta/shop/purchase_grants.h"

#include "core/prelude.h"
#include "meta/shop/iap_packs.h"

namespace korvane {

std::optional<std::string> PurchaseGrants::Grant(const std::string& productId, const std::string& payload) {
  for (const BuyType currency : {BuyType::Gold, BuyType::Gem}) {
    if (const int pack = IapPacks::PackOf(currency, productId)) {
      const bool isDoubled = payload == kDoubled || IapPacks::IsDoubled(currency, pack);
      return IapPacks::Grant(currency, pack, IapPacks::BaseAmount(currency, pack) * (isDoubled ? 2 : 1));
    }
  }
  if (productId == IapPacks::kInfinityPack) return IapPacks::GrantInfinityPack(IapPacks::InfinityAmount());
  return std::nullopt;
}

}  // namespace korvane
