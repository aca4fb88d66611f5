// The clan war's claims pay what their answers name as the answers arrive, whatever screen is shown: one
// that comes late, or again after the login because the first was lost, pays what the server marked as
// claimed. Only an answer to a claim that the game sent pays. The screens only show the claim as taken.
#include "core/rewards/claimed_rewards.h"
#include "online/protocol/clan_war_messages.h"
#include "online/protocol/season_claim_messages.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "social/clan_war/intro.h"
#include "social/clan_war/popup_clan_war_result.h"

namespace korvane {

void SCClanWarClaimSeasonReward::OnData() {
  if (status != SUCCESS || !isAnswer) return;
  if (seasonReward) {
    const SeasonReward& reward = *seasonReward;
    ClaimedRewards::Grant(
        IntroSeasonReward::SeasonRewardItems(reward.gold, reward.gem, reward.goldChest, reward.diamondChest),
        Why_SourceSink::Clanwar, Where_SourceSink::SeasonReward, isSentAgain);
  }
  // The claim changes the war's state, which is asked for again.
  Online::Act(kNoOwner, CSClanWarInfo{}, {});
  Online().clanWar.seasonReward.Raise(*this);
}

void SCClanWarClaimWeekReward::OnData() {
  if (status != SUCCESS || !isAnswer) return;
  ClaimedRewards::Grant(PopupClanWarResult::WeekRewardItems(rankBattleReward, contributionReward),
                        Why_SourceSink::Clanwar, Where_SourceSink::WeekReward, isSentAgain);
  Online().clanWar.weekReward.Raise(*this);
}

}  // namespace korvane
