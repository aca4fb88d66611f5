// SornCacheGame: the premium pack, the royal membership and the card-pack sale.
#pragma once

#include "core/save/stored_value.h"
#include "engine/time/calendar.h"

namespace korvane::save {

struct Offers {
  // The button that started the purchase under way, so that only it grants the goods. Never stored.
  static int IAP_BuyType_ID;

  STORED_FLAG(IsAlreadyPurchasePremiumPack, SetAlreadyPurchasePremiumPack,
              Scaled("Da_Tra_Tien_Goi_Cao_Cap", "PremiumPackPurchasedM"));
  STORED(engine::DateTime, GetPremiumPackTimeExpiredTime, SetPremiumPackExpiredTime,
         Date("PremiumPackTimeM", engine::Calendar::Now()));
  // The premium pack's days run by the server's time, from the purchase on, as the game counts it then. They
  // are over only by that time as the last login gave it and the runs since have counted: a device's clock
  // that its player set forward, or that the device corrected after the purchase, ends no pack that was paid
  // for. An end more than its days ahead, of a device's clock that ran ahead at a purchase made offline, is
  // brought back.
  static constexpr int kPremiumPackDays = 7;
  static void StartPremiumPack();
  static bool IsPremiumPackOver();
  // What is left of its days by that time.
  static engine::TimeSpan PremiumPackLeft();

  STORED_FLAG(IsAlreadyBuyRoyalPack, SetAlreadyBuyRoyalPack, Guarded("M_AlreadyBuyRoyalPack_"));
  STORED(int, GetIsRoyalPackSubscribedBefore, SetIsRoyalPackSubscribedBefore,
         Guarded("M_IsRoyalPackSubscribedBefore"));
  // When the membership's daily reward was last given.
  STORED(engine::DateTime, GetRoyalPackRewardTime, SetRoyalPackRewardTime, LastUse("M_RoyalPackRewardTime"));
  // Drawn once, from 1 to 100, to decide whether the royal pack's button shows.
  STORED(int, GetRoyalPackRandomNumber, SetRoyalPackRandomNumber, RoyalPackDraw());
  static bool HasRoyalPackRandomNumber() { return RoyalPackDraw().IsStored(); }

  static engine::DateTime GetTimeFinishSaleCardPack();
  static void SetTimeFinishSaleCardPack();  // To a day from now.

 private:
  static StoredInt RoyalPackDraw() { return Guarded("M_RoyalPackRandomNumber"); }
};

}  // namespace korvane::save
