// The price of a product as the offers show it, remembered for when the store cannot be reached, and the
// purchase report to the attribution service.
#pragma once

#include <string>

namespace engine {
class Label;
}

namespace korvane {

struct OrlenUtils {
  static constexpr char KEY_CACHE_PRICE_IAP[] = "cache_price_iap";
  // Shown where neither the store nor the cache has a price. Offers that meet it close.
  static constexpr char priceDefault[] = "Buy";

  static std::string GetIapLocalizedPrice(const std::string& sku);
  // A price is the store's own text, in the store's way of writing numbers; where there is none, the button
  // says "buy" in the game's language.
  static void ShowPrice(engine::Label& label, const std::string& price);
  // The revenue that reports count: the price less the store's share. 0 without the store's data.
  static float GetLocalizedPrice(const std::string& sku);
  static std::string GetCurrencyCode(const std::string& sku);
  static void TrackAppflyerPurchaseOld(const std::string& sku);
  // The social network's purchase report; nothing sends it yet.
  static void TrackFacebookPurchase(const std::string& package_sku);

  // The highest of ships 1 to 7 that is unlocked; 1 if none is.
  static int GetMaxPlaneUnlock();
  // 0, 1 or 2 for Normal, Hard and Hell in the campaign; 0 in every other mode.
  static int ChangeDifficultCampaignToInt();
};

}  // namespace korvane
