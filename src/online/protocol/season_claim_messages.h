// Claiming the rewards of a season. A granted claim's answer names what it pays, and pays it as it arrives
// (ClaimedRewards), whatever screen is shown; the claim popup then shows it. Only an answer to a claim that
// the game sent pays.
#pragma once

#include <string>
#include <vector>

#include "online/protocol/message.h"
#include "online/protocol/notice_messages.h"

namespace korvane {

// What the 1v1 season that is over pays; the PvP scene offers it in the claim popup.
struct SCPvPSessionRewardedInfo : SCMessage {
  int gold = 0;
  int gem = 0;
  int card = 0;
  RESPONSE(SCPvPSessionRewardedInfo);
};

struct SCPvPSessionRewardedClaim;
struct CSPvPSessionRewardedClaim {
  using Answer = SCPvPSessionRewardedClaim;
  std::string purchaseId;
  REQUEST(CSPvPSessionRewardedClaim);
};

struct SCPvPSessionRewardedClaim : SCMessage {
  int gold = 0;
  int gem = 0;
  int card = 0;
  RESPONSE(SCPvPSessionRewardedClaim);
};

struct SCCoopPvPSeasonRewardedClaim;
struct CSCoopPvPSeasonRewardedClaim {
  using Answer = SCCoopPvPSeasonRewardedClaim;
  std::string purchaseId;
  REQUEST(CSCoopPvPSeasonRewardedClaim);
};

struct SCCoopPvPSeasonRewardedClaim : SCMessage {
  std::vector<PromotionItem> items;
  RESPONSE(SCCoopPvPSeasonRewardedClaim);
};

struct SCClanWarInfo;

// Asks for the state of the clan war, which a season's claim changes.
struct CSClanWarInfo {
  using Answer = SCClanWarInfo;
  REQUEST(CSClanWarInfo);
};

}  // namespace korvane
