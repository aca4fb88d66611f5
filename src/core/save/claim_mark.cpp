/*
 * Keeps a claim standing across restores of the player's data: when their count changes, Holds
 * makes the claim again unless its id is marked, and a refusal is final.
 */
#include "core/save/claim_mark.h"

#include <utility>

#include "core/save/player_data_util.h"
#include "core/save/settled_purchases.h"

namespace korvane {

ClaimMark::ClaimMark(std::function<bool()> again)
    : again(std::move(again)), id(NewMark()), restores(PlayerDataUtil::Restores()) {}

// Starting at -1 makes the first Holds go on to check the marks.
ClaimMark::ClaimMark(std::string id, std::function<bool()> again)
    : again(std::move(again)), id(std::move(id)), restores(-1) {}

bool ClaimMark::Holds() {
  if (!again || !holds || restores == PlayerDataUtil::Restores()) return holds;
  restores = PlayerDataUtil::Restores();
  if (kMarkedClaims.Holds(id)) return holds;
  holds = again();
  markedAgain = holds;
  if (holds) kMarkedClaims.Add(id);
  return holds;
}

}  // namespace korvane
