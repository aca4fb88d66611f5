#include "online/protocol/season_claim_messages.h"

#include "online/protocol/define_message.h"
#include "online/state/online_state.h"

namespace korvane {

DEFINE_RESPONSE(SCPvPSessionRewardedInfo, PVP_SESSION_REWARDED_INFO, FIELD(gold), FIELD(gem), FIELD(card));
DEFINE_REQUEST(CSPvPSessionRewardedClaim, PVP_SESSION_REWARDED_CLAIM);
DEFINE_RESPONSE(SCPvPSessionRewardedClaim, PVP_SESSION_REWARDED_CLAIM);
DEFINE_REQUEST(CSCoopPvPSeasonRewardedClaim, COOP_PVP_SEASON_REWARD_CLAIM);
DEFINE_RESPONSE(SCCoopPvPSeasonRewardedClaim, COOP_PVP_SEASON_REWARD_CLAIM);
DEFINE_REQUEST(CSClanWarInfo, CLAN_WAR_INFO);

void SCPvPSessionRewardedInfo::OnData() {
  Online().tournament.seasonReward.Raise(*this);
}

void SCPvPSessionRewardedClaim::OnData() {
  Online().tournament.seasonClaimed.Raise(*this);
}

void SCCoopPvPSeasonRewardedClaim::OnData() {
  Online().tournament.coopSeasonClaimed.Raise(*this);
}

}  // namespace korvane
