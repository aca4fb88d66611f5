#include "core/save/sorn/offers.h"

#include "core/save/server_clock.h"
#include "engine/base/run_wide.h"

namespace korvane::save {
namespace {

engine::DateTime EndOfNewSale() {
  return engine::Calendar::Now().AddDays(1);
}

StoredDate CardSaleEnd() {
  return DeviceWaitEnd("M_TimeFinishSaleCardPack", EndOfNewSale());
}

}  // namespace

int Offers::IAP_BuyType_ID = 0;
RUN_WIDE(Offers::IAP_BuyType_ID);

engine::DateTime Offers::GetTimeFinishSaleCardPack() {
  return CardSaleEnd().Get();
}

void Offers::SetTimeFinishSaleCardPack() {
  CardSaleEnd().Set(EndOfNewSale());
}

void Offers::StartPremiumPack() {
  SetPremiumPackExpiredTime(ServerClock::Counted().AddDays(kPremiumPackDays));
}

bool Offers::IsPremiumPackOver() {
  return PremiumPackLeft() < engine::TimeSpan::FromSeconds(1);
}

engine::TimeSpan Offers::PremiumPackLeft() {
  // Counted, the server's time runs on by the device's clock between runs: it brings back an end that lies
  // more than the pack's days ahead, and a login then brings it back to the server's own time.
  const engine::DateTime latest = ServerClock::Counted().AddDays(kPremiumPackDays);
  if (IsAlreadyPurchasePremiumPack() && GetPremiumPackTimeExpiredTime() > latest)
    SetPremiumPackExpiredTime(latest);
  return GetPremiumPackTimeExpiredTime() - ServerClock::Reached();
}

}  // namespace korvane::save
