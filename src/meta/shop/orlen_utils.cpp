/*
 * Answers price questions about store products and reports purchases to attribution. Display text
 * falls back to a stored copy, while the amount and the currency are asked of the store each time.
 */
#include "meta/shop/orlen_utils.h"

#include "core/prelude.h"
#include "engine/base/log.h"
#include "engine/storage/storage.h"
#include "meta/shop/iap_callback_manager.h"
#include "services/attribution.h"
#include "services/store.h"

namespace korvane {
namespace {

constexpr float kRevenueShare = 0.7f;

std::string CacheKey(const std::string& sku) {
  return OrlenUtils::KEY_CACHE_PRICE_IAP + sku;
}

}  // namespace

std::string OrlenUtils::GetIapLocalizedPrice(const std::string& sku) {
  IAPCallbackManager::StartStore();
  if (const auto product = services::Store::Get().Find(sku)) {
    // Each find renews the stored text, so a later miss shows the last price seen, and
    // priceDefault only if none was stored.
    engine::Storage::Values().SetString(CacheKey(sku), product->priceText);
    return product->priceText;
  }
  return engine::Storage::Values().GetString(CacheKey(sku), priceDefault);
}

// The share of the price, not the full one: 10.00 gives about 7.00. An unknown product gives 0.
float OrlenUtils::GetLocalizedPrice(const std::string& sku) {
  const auto product = services::Store::Get().Find(sku);
  return product ? float(product->price) * kRevenueShare : 0;
}

std::string OrlenUtils::GetCurrencyCode(const std::string& sku) {
  const auto product = services::Store::Get().Find(sku);
  return product ? product->currencyCode : "USD";
}

void OrlenUtils::TrackAppflyerPurchaseOld(const std::string& sku) {
  try {
    services::Attribution::Get().TrackEvent("af_purchase",
                                            {{"af_revenue", fmt::format("{}", GetLocalizedPrice(sku))},
                                             {"af_content_id", sku},
                                             {"af_currency", GetCurrencyCode(sku)},
                                             {"af_quantity", "1"}});
  } catch (const std::exception& error) {
    // A failed report ends here, so it cannot interrupt the caller's purchase.
    Log::Error("The purchase report failed: {}", error.what());
  }
}

}  // namespace korvane
