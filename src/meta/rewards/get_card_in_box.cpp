/*
 * Draws one row of the card box sheet by a roll and turns it into a number of cards of one
 * catalogue entry. The kind, amount and text are left in static fields, which GiftGranter::Grant
 * and GameContext::AddGiftToPlayer read right after the call, before another draw overwrites them.
 */
#include "meta/rewards/get_card_in_box.h"

#include <algorithm>

#include "core/prelude.h"
#include "core/tables/reward_sheets.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "meta/catalog/hangar_value.h"
#include "meta/catalog/reward_catalog.h"

namespace korvane {
namespace {

using Row = RateCardBoxRow;

// Ties a box name to its two sheet columns through member pointers, so that one search serves all
// the boxes.
struct Box {
  std::string_view name;
  int Row::* threshold;
  int Row::* count;
};

constexpr Box kBoxes[] = {{"BoxCard1", &Row::BoxCard1, &Row::BoxCard1Num},
                          {"BoxCard2", &Row::BoxCard2, &Row::BoxCard2Num},
                          {"BoxCard3", &Row::BoxCard3, &Row::BoxCard3Num},
                          {"BoxCard4", &Row::BoxCard4, &Row::BoxCard4Num}};

const Reward* CardsOf(const Row& row) {
  // Type 0 stands for the universal cards of a kind.
  if (row.Type == "GeneralAircraft") return RewardCatalog::FindCards({DeviceKind::Aircraft, 0});
  if (row.Type == "GeneralWingman") return RewardCatalog::FindCards({DeviceKind::Wingman, 0});
  if (row.Type == "Aircraft") return RewardCatalog::FindCards({DeviceKind::Aircraft, row.Index});
  if (row.Type == "Wingman") return RewardCatalog::FindCards({DeviceKind::Wingman, row.Index});
  return nullptr;
}

}  // namespace

RUN_WIDE(GetCardInBox::textCardShowToast, GetCardInBox::typeItemPopupItemReward,
         GetCardInBox::numItemPopupItemReward);

void GetCardInBox::GetCardInBoxByRate(Why_SourceSink why, Where_SourceSink where, std::string_view boxName,
                                      int bonus, bool grantNow) {
  // The upper bound is excluded, so the roll is 1 to 100.
  const int roll = Random::Range(1, 101);
  Log::Debug("GetCardInBoxByRate {} random {}", boxName, roll);
  const Box* box = std::ranges::find(kBoxes, boxName, &Box::name);
  if (box == std::end(kBoxes)) return;
  const auto& rows = RateCardBoxSheet::GetDictionary();
  // Takes the first row whose threshold reaches the roll, so the column must hold running totals
  // in rising order: with 20, 50 and 100, a roll of 35 takes the second row.
  const auto row = std::ranges::find_if(rows, [&](const Row& row) { return row.*box->threshold >= roll; });
  if (row == rows.end()) return;

  numItemPopupItemReward = (*row).*box->count * bonus;
  textCardShowToast.clear();
  const Reward* cards = CardsOf(*row);
  if (!cards) return;
  // Without grantNow the draw fills the result fields and pays no cards.
  if (grantNow) cards->Grant(numItemPopupItemReward, why, where);
  typeItemPopupItemReward = cards->DisplayKind();
  textCardShowToast = HangarValue::AmountOfCards(numItemPopupItemReward, cards->device);
}

CONTENT_CHECK {
  for (const Row& row : RateCardBoxSheet::GetDictionary()) {
    if (!CardsOf(row)) Log::Fault("content/tables/RateCardBoxSheet.yaml: row {} names no cards", row.KeyGet);
  }
}

}  // namespace korvane
