/*
 * Answers what a product costs from the store's data, falls back on the price text last saved on
 * the device, and builds the purchase reports from the same data. Only GetIapLocalizedPrice starts
 * the store; the revenue and the currency are read from what the store already holds. The last two
 * functions stand apart and read the player's progress from the saved game.
 */
#include "meta/store/orlen_utils.h"

#include "core/game_context.h"
#include "core/prelude.h"
#include "core/save/cache_game.h"
#include "engine/base/log.h"
#include "engine/base/value.h"
#include "engine/content/assets.h"
#include "engine/storage/storage.h"
#include "engine/ui/label.h"
#include "meta/store/iap_callback_manager.h"
#include "services/attribution.h"
#include "services/platform.h"
#include "services/social.h"
#include "services/store.h"

namespace korvane {
namespace {

constexpr float kRevenueShare = 0.7f;

USES_ASSETS("term", "buy");

std::string CacheKey(const std::string& sku) {
  return OrlenUtils::KEY_CACHE_PRICE_IAP + sku;
}

}  // namespace

// Each price the store gives overwrites the saved text, so a later call without the store shows
// the last one seen.
std::string OrlenUtils::GetIapLocalizedPrice(const std::string& sku) {
  IAPCallbackManager::StartStore();
  if (const auto product = services::Store::Get().Find(sku)) {
    engine::Storage::Values().SetString(CacheKey(sku), product->priceText);
    return product->priceText;
  }
  return engine::Storage::Values().GetString(CacheKey(sku), priceDefault);
}

// The default price serves as a marker here: it is compared by content and replaced by the
// translated term.
void OrlenUtils::ShowPrice(engine::Label& label, const std::string& price) {
  if (price == priceDefault) return label.SetTerm("buy");
  label.SetForeignText(price);
}

// A price of 9.99 counts as about 6.99.
float OrlenUtils::GetLocalizedPrice(const std::string& sku) {
  const auto product = services::Store::Get().Find(sku);
  return product ? float(product->price) * kRevenueShare : 0;
}

std::string OrlenUtils::GetCurrencyCode(const std::string& sku) {
  const auto product = services::Store::Get().Find(sku);
  return product ? product->currencyCode : "USD";
}

// Settle calls this after marking the order but before flushing it to disk and finishing it with
// the store. An exception let out here would skip both, so a failed report is only logged.
void OrlenUtils::TrackAppflyerPurchaseOld(const std::string& sku) {
  try {
    services::Attribution::Get().TrackEvent("af_purchase",
                                            {{"af_revenue", fmt::format("{}", GetLocalizedPrice(sku))},
                                             {"af_content_id", sku},
                                             {"af_currency", GetCurrencyCode(sku)},
                                             {"af_quantity", "1"}});
  } catch (const std::exception& error) {
    Log::Error("The purchase report failed: {}", error.what());
  }
}

void OrlenUtils::TrackFacebookPurchase(const std::string& package_sku) {
  engine::Value::Map parameters{{"amount", GetLocalizedPrice(package_sku)},
                                {"currency", GetCurrencyCode(package_sku)},
                                {std::string(services::Platform::kAppIdentifier), package_sku}};
  services::Social::Get().LogEvent("fb_mobile_purchase", parameters);
}

// Counting down makes the first hit the highest, whatever gaps lie below: with ships 2 and 5
// unlocked it gives 5.
int OrlenUtils::GetMaxPlaneUnlock() {
  for (int ship = 7; ship >= 1; --ship) {
    if (CacheGame::GetSpaceShipIsUnlocked(ship) == 1) return ship;
  }
  return 1;
}

// A 0 does not tell Normal from another mode, nor from a difficulty text that is neither "Hard"
// nor "Hell".
int OrlenUtils::ChangeDifficultCampaignToInt() {
  if (GameContext::modeGamePlay != GameContext::ModeGamePlay::Campaign) return 0;
  const std::string difficulty = CacheGame::GetDifficultCampaign();
  return difficulty == "Hard" ? 1 : difficulty == "Hell" ? 2 : 0;
}

}  // namespace korvane
