// The shop's six gold and six gem packs for real money: their products, what each grants now, and the grant
// itself, which the shop's panels, the doubled sale and a late delivery share.
#pragma once

#include <string>

#include "core/save/wallet.h"
#include "services/store.h"

namespace korvane {

struct IapPacks {
  static constexpr int kPacks = 6;
  static constexpr char kInfinityPack[] = "inapp_gold_infinitypack_new";

  // Gold or Gem. The pack counts from 1; 0 for another product.
  static const std::string& ProductOf(BuyType currency, int pack);
  static int PackOf(BuyType currency, const std::string& productId);
  static int BaseAmount(BuyType currency, int pack);
  static int InfinityAmount();

  // Whether the next purchase of the pack grants double, by the server's settings or the one-time mode.
  static bool IsDoubled(BuyType currency, int pack);
  // Doubled by the server, for the purchase log. The infinity pack passes -1.
  static services::PurchasePlace PlaceOf(BuyType currency, int pack);

  // Adds the amount and marks the pack bought, which ends its first-purchase bonus. Gives the text shown.
  static std::string Grant(BuyType currency, int pack, int amount, bool marksBought = true);
  static std::string GrantInfinityPack(int amount);
  // The text of a received-reward toast: " +1000 gold".
  static std::string ReceivedText(int amount, BuyType currency);
};

}  // namespace korvane
