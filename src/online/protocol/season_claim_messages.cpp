/*
 * Ties the season claim messages to their events and pays what a granted claim names. The info
 * answer pays nothing; it is only raised on seasonReward. Both claim answers take one path: they
 * stop unless the status is SUCCESS and isAnswer is set, gather pairs of reward key and amount,
 * and hand them to ClaimedRewards::Grant together with isSentAgain.
 */
#include "online/protocol/season_claim_messages.h"

#include "core/rewards/claimed_rewards.h"
#include "online/protocol/define_message.h"
#include "online/state/online_state.h"

namespace korvane {

DEFINE_RESPONSE(SCPvPSessionRewardedInfo, PVP_SESSION_REWARDED_INFO, FIELD(gold), FIELD(gem), FIELD(card));
DEFINE_REQUEST(CSPvPSessionRewardedClaim, PVP_SESSION_REWARDED_CLAIM, FIELD(purchaseId));
DEFINE_RESPONSE(SCPvPSessionRewardedClaim, PVP_SESSION_REWARDED_CLAIM, FIELD(gold), FIELD(gem), FIELD(card));
DEFINE_REQUEST(CSCoopPvPSeasonRewardedClaim, COOP_PVP_SEASON_REWARD_CLAIM, FIELD(purchaseId));
DEFINE_RESPONSE(SCCoopPvPSeasonRewardedClaim, COOP_PVP_SEASON_REWARD_CLAIM, FIELD(items));
DEFINE_REQUEST(CSClanWarInfo, CLAN_WAR_INFO);

void SCPvPSessionRewardedInfo::OnData() {
  Online().tournament.seasonReward.Raise(*this);
}

void SCPvPSessionRewardedClaim::OnData() {
  if (status != SUCCESS || !isAnswer) return;
  std::vector<ItemVolumeKorvaneMail> granted;
  // Amounts of zero or less are dropped: gold 500, gem 0 and card 3 grant two entries, gold and
  // then cards.
  for (const ItemVolumeKorvaneMail item :
       {ItemVolumeKorvaneMail{.key = RewardKey::ITEM_GOLD, .value = gold},
        ItemVolumeKorvaneMail{.key = RewardKey::ITEM_GEM, .value = gem},
        ItemVolumeKorvaneMail{.key = RewardKey::ITEM_CARD_PLANE_GENERAL, .value = card}})
    if (item.value > 0) granted.push_back(item);
  ClaimedRewards::Grant(granted, Why_SourceSink::Pvp, Where_SourceSink::SeasonReward, isSentAgain);
}

void SCCoopPvPSeasonRewardedClaim::OnData() {
  if (status != SUCCESS || !isAnswer) return;
  std::vector<ItemVolumeKorvaneMail> granted;
  // Here the answer itself names the reward keys, so each item passes on unfiltered.
  for (const PromotionItem& item : items)
    granted.push_back({.key = item.itemIndex, .value = item.volume});
  ClaimedRewards::Grant(granted, Why_SourceSink::Pvp2v2, Where_SourceSink::SeasonReward, isSentAgain);
}

}  // namespace korvane
