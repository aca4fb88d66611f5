#include "online/protocol/season_claim_messages.h"

#include "core/event_name.h"
#include "engine/scene/messages.h"
#include "online/protocol/define_message.h"

namespace korvane {

DEFINE_RESPONSE(SCPvPSessionRewardedInfo, PVP_SESSION_REWARDED_INFO, FIELD(gold), FIELD(gem), FIELD(card));
DEFINE_REQUEST(CSPvPSessionRewardedClaim, PVP_SESSION_REWARDED_CLAIM);
DEFINE_RESPONSE(SCPvPSessionRewardedClaim, PVP_SESSION_REWARDED_CLAIM);
DEFINE_REQUEST(CSCoopPvPSeasonRewardedClaim, COOP_PVP_SEASON_REWARD_CLAIM);
DEFINE_RESPONSE(SCCoopPvPSeasonRewardedClaim, COOP_PVP_SEASON_REWARD_CLAIM);
DEFINE_REQUEST(CSClanWarInfo, CLAN_WAR_INFO);

void SCPvPSessionRewardedInfo::OnData() {
  Messages::Send(EventName::PVP::SessionRewardedInfo, Shared(this));
}

void SCPvPSessionRewardedClaim::OnData() {
  Messages::Send(EventName::PVP::SessionRewardedClaim, Shared(this));
}

void SCCoopPvPSeasonRewardedClaim::OnData() {
  Messages::Send(EventName::PVP::CoopPvPSeasonRewardedClaim, Shared(this));
}

}  // namespace korvane
