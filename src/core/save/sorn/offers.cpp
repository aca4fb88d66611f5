#include "core/save/sorn/offers.h"

#include "engine/base/run_wide.h"

namespace korvane::save {
namespace {

engine::DateTime EndOfNewSale() {
  return engine::Calendar::Now().AddDays(1);
}

StoredDate CardSaleEnd() {
  return Date("M_TimeFinishSaleCardPack", EndOfNewSale());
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

}  // namespace korvane::save
