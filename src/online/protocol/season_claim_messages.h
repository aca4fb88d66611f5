// Claiming the rewards of a season. Each answer is published with its record, for the claim popup.
#pragma once

#include "online/protocol/message.h"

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
  REQUEST(CSPvPSessionRewardedClaim);
};

struct SCPvPSessionRewardedClaim : SCMessage {
  RESPONSE(SCPvPSessionRewardedClaim);
};

struct SCCoopPvPSeasonRewardedClaim;
struct CSCoopPvPSeasonRewardedClaim {
  using Answer = SCCoopPvPSeasonRewardedClaim;
  REQUEST(CSCoopPvPSeasonRewardedClaim);
};

struct SCCoopPvPSeasonRewardedClaim : SCMessage {
  RESPONSE(SCCoopPvPSeasonRewardedClaim);
};

struct SCClanWarInfo;

// Asks for the state of the clan war, which a season's claim changes.
struct CSClanWarInfo {
  using Answer = SCClanWarInfo;
  REQUEST(CSClanWarInfo);
};

}  // namespace korvane
