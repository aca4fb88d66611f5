/*
 * Draws the weekly result from clan state that is already held and lets the player claim its
 * reward. OnEnabled subscribes to weekReward and runs Fill, which asks the server for nothing and
 * notes the fight's team id in shownTeamId. Claim sends the request but changes nothing on screen
 * by itself: the answer comes back through the subscription to OnWeekReward, which checks it
 * against shownTeamId, swaps the two buttons and closes the popup a frame later. TrophyText and
 * WeekRewardItems are static and work from their arguments alone.
 */
#include "social/clan_war/popup_clan_war_result.h"

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/korvane_mail.h"
#include "online/clan_war/clan_war_tables.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/clan_war_messages.h"
#include "online/protocol/events.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "social/clan_war/content_war.h"

namespace korvane {

USES_ASSETS("term", "title_clan_trophy", "rank", "msg_cant_claim");

void PopupClanWarResult::Describe(Schema<PopupClanWarResult>& s) {
  s.Base<Component>().Fields(
      FIELD(lLevelCode).Required(), FIELD(sRank).Required(), FIELD(listStars).Required(),
      FIELD(lClantrophy).Required(), FIELD(listAvatar).Required(), FIELD(listName).Required(),
      FIELD(listPoint).Required(), FIELD(listTrophy).Required(), FIELD(listLabelReward).Required(),
      FIELD(lContributionReward).Required(), FIELD(lRankWardayReward).Required(),
      FIELD(lRankContributionReward).Required(), FIELD(sRewardContribution).Required(),
      FIELD(buttonClaim).Required(), FIELD(buttonClaimed).Required());
  s.Operations(OP(Claim), OP(Claimed), OP(ButtonBack));
}
REGISTER_COMPONENT(PopupClanWarResult);

// levelTrophy already includes the reward, so the count before it is found by subtraction. 100
// with a reward of -5 gives before = 105 and "105-5", the minus being the number's own sign; 100
// with 5 gives "95+5", and a reward of 0 gives "100+0".
std::string PopupClanWarResult::TrophyText(int levelTrophy, int trophyReward) {
  const int before = levelTrophy - trophyReward;
  return trophyReward < 0 ? fmt::format("{}{}", before, trophyReward)
                          : fmt::format("{}+{}", before, trophyReward);
}

// A ranking reward adds its three items even where an amount is 0. A contribution reward adds a
// single item: gems if it has any, otherwise gold, so gem 0 and gold 500 give 500 gold. With both
// absent the list is empty.
std::vector<ItemVolumeKorvaneMail> PopupClanWarResult::WeekRewardItems(
    const std::optional<RankBattleReward>& rank, const std::optional<ContributionReward>& contribution) {
  std::vector<ItemVolumeKorvaneMail> items;
  if (rank) {
    items.push_back({KorvaneMail::ITEM_GOLD, rank->gold});
    items.push_back({KorvaneMail::ITEM_GEM, rank->gem});
    items.push_back({KorvaneMail::ITEM_CLAN_MEDAL, rank->medal});
  }
  if (contribution) {
    items.push_back(contribution->gem != 0
                        ? ItemVolumeKorvaneMail{KorvaneMail::ITEM_GEM, contribution->gem}
                        : ItemVolumeKorvaneMail{KorvaneMail::ITEM_GOLD, contribution->gold});
  }
  return items;
}

void PopupClanWarResult::OnEnabled() {
  // The handler captures this and is registered under it, so OnDisabled must remove it by the same
  // key.
  Online().clanWar.weekReward.Add(this,
                                  [this](const SCClanWarClaimWeekReward& answer) { OnWeekReward(answer); });
  Fill();
}

void PopupClanWarResult::OnDisabled() {
  Online().clanWar.weekReward.Remove(this);
}

void PopupClanWarResult::Fill() {
  // Falls back to a default league when the clan or its league is not known, so the lines below
  // can read it without null checks.
  const ClanWarLevelInfo league = Online().clan.clanInfo && Online().clan.clanInfo->clanWarLevelInfo
                                      ? *Online().clan.clanInfo->clanWarLevelInfo
                                      : ClanWarLevelInfo{};
  sRank->SetSprite(ClanWarTables::RankSprite(league.code));
  buttonClaim->SetActive(true);
  buttonClaimed->SetActive(false);
  lLevelCode->SetText(ClanWarTables::LeagueTitle(league.code, league.name));
  lClantrophy->SetText(
      fmt::format("{} {}", Localize("title_clan_trophy"), GameContext::FormatNumber(league.trophy)));
  // Only "II" and "III" are passed on as they are; any other name, an empty one included, shows
  // the stars of tier "I".
  const bool knownTier = league.name == "II" || league.name == "III";
  ShowTierStars(listStars, knownTier ? std::string_view(league.name) : std::string_view("I"));

  // The fallback is a named local because answer is a reference and must have something to refer
  // to until the method ends.
  const SCMyClan empty;
  const SCMyClan& answer = Online().clan.scMyClan ? *Online().clan.scMyClan : empty;
  const RankBattleReward rank = answer.rankBattleReward.value_or(RankBattleReward{});
  // The order gold, gem, medal is the order of the labels in listLabelReward, and must stay in
  // step with it.
  const int rankValues[] = {rank.gold, rank.gem, rank.medal};
  for (int i = 0; i < 3 && i < std::ssize(listLabelReward); ++i)
    listLabelReward[i]->SetText(GameContext::FormatNumber(rankValues[i]));

  const ContributionReward contribution = answer.contributionReward.value_or(ContributionReward{});
  // The same choice between gems and gold as in WeekRewardItems, so the popup shows the currency
  // that the claim lists.
  const bool inGems = contribution.gem != 0;
  lContributionReward->SetText(GameContext::FormatNumber(inGems ? contribution.gem : contribution.gold));
  sRewardContribution->SetSprite(
      KorvaneMail::GetSpriteName(inGems ? KorvaneMail::ITEM_GEM : KorvaneMail::ITEM_GOLD, 0).Sprite());
  // Ranks 1 to 3 stand alone, as in "rank: 2", while from 4 on the reward covers a span, as in
  // "rank: 4 - 10". Without a reward the rank stays blank, though the amount above shows as 0.
  if (!answer.contributionReward) {
    lRankContributionReward->SetText("");
  } else if (contribution.fromRank < 4) {
    lRankContributionReward->SetText(fmt::format("{}: {}", Localize("rank"), contribution.fromRank));
  } else {
    lRankContributionReward->SetText(
        fmt::format("{}: {} - {}", Localize("rank"), contribution.fromRank, contribution.toRank));
  }

  lRankWardayReward->SetText("");
  // All rows are hidden first, through the parent of the name label, and the loop below brings
  // back those that have a clan. This also covers the early return.
  for (int i = 0; i < std::ssize(listName); ++i)
    listName[i]->object->Parent()->SetActive(false);
  // Set before the early return, so that a result without history resets the id to 0 instead of
  // keeping that of an earlier fill.
  shownTeamId = answer.history ? answer.history->teamId : 0;
  if (!answer.history || !answer.history->teams) return;
  const auto& teams = *answer.history->teams;
  for (int i = 0; i < std::ssize(teams) && i < std::ssize(listName); ++i) {
    const ClanWarWeekHistoryItem& team = teams[i];
    listName[i]->object->Parent()->SetActive(true);
    if (i < std::ssize(listAvatar))
      listAvatar[i]->SetForeignSprite(ClanInfo::AvatarSprite(team.avatar), ClanInfo::AvatarSprite(0));
    listName[i]->SetForeignText(team.name);
    if (i < std::ssize(listPoint)) listPoint[i]->SetNumber(team.score);
    if (i < std::ssize(listTrophy)) listTrophy[i]->SetText(TrophyText(team.levelTrophy, team.trophyReward));
    // The rank is the clan's place in the answer's order: the own clan at index 1 shows as 2. If
    // it is not among the teams, the blank set above remains.
    if (team.clanId == Online().clan.clanId)
      lRankWardayReward->SetText(fmt::format("{}: {}", Localize("rank"), i + 1));
  }
}

// The reward shows as claimed only once the server has paid it. A refusal says that the server holds no
// reward to claim, as where another device claimed it: the result closes, offering it no more.
void PopupClanWarResult::Claim() {
  // A second tap while the first claim is still awaited sends nothing.
  if (Online::IsWaiting(Events::CLAN_WAR_CLAIM_WEEK_REWARD)) return;
  Online::Act(this, CSClanWarClaimWeekReward{}, {.failed = [this](const ActionFailure& failure) {
                ShowFailure(failure);
                // Other kinds of failure leave the popup open with its claim button, so the player
                // can try again.
                if (failure.kind == ActionFailure::Kind::Refused) ButtonBack();
              }});
}

void PopupClanWarResult::Claimed() {
  PopupManagerOrlen::ShowTextNotifiToast(Localize("msg_cant_claim"), false);
}

// The answer has granted the reward (claims.cpp), and the claim popup shows it. One of another week, sent
// again after a login or late for a result since closed, leaves this week's to claim.
void PopupClanWarResult::OnWeekReward(const SCClanWarClaimWeekReward& answer) {
  if (IsOfAnother(answer.teamId, shownTeamId)) return;
  buttonClaim->SetActive(false);
  buttonClaimed->SetActive(true);
  // The popup hides on the next frame, after this handler has returned, and so not in the middle
  // of the weekReward dispatch that called it.
  StartRoutine(CloseNextFrame());
}

Routine PopupClanWarResult::CloseNextFrame() {
  co_await NextFrame();
  ButtonBack();
}

void PopupClanWarResult::ButtonBack() {
  PopupManager::HideResultWeekPopup();
}

}  // namespace korvane
