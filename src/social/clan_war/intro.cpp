/*
 * Fills the intro that shows between wars: the league with its clocks, the clan's registration and
 * the season's reward. Its three parts share IntroPart, which draws the cached state as the part
 * is enabled and again whenever the server sends a new one, each time through the part's own Show.
 * Parts with further events join them before calling IntroPart::OnEnabled and leave them in
 * OnDisabled. Requests to join or to claim do not change the view themselves: it changes when the
 * server's answer or a fresh state arrives. Since Show runs many times on one view, it has to undo
 * whatever an earlier state left behind.
 */
#include "social/clan_war/intro.h"

#include <algorithm>
#include <array>

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "core/tables/reward_sheets.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/korvane_mail.h"
#include "meta/lucky_box/lucky_box.h"
#include "online/cache_pvp.h"
#include "online/clan_war/clan_war_tables.h"
#include "online/protocol/clan_war_messages.h"
#include "online/protocol/events.h"
#include "online/protocol/season_claim_messages.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "social/clan_war/content_war.h"

namespace korvane {
namespace {

constexpr int64_t kDaySeconds = 86400;
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

// The clan's master and vice master count as leaders; the registration button and the warning icon
// are for them alone.
bool Leads() {
  return Online().clan.TypeMemberClan == CachePvp::CLAN_MASTER ||
         Online().clan.TypeMemberClan == CachePvp::CLAN_VICE_MASTER;
}

// Pairs the server's reasons for refusing a registration with the terms that tell them, for
// ButtonJoin to hand to ShowFailure.
constexpr RefusalText kJoinRefusals[] = {
    {SCClanWarJoin::ERROR_NOT_PERMISION, "msg_permission_error"},
    {SCClanWarJoin::ERROR_NOT_ENOUGH_MEMBER, "msg_error_not_enough_member"},
    {SCClanWarJoin::SEASON_NOT_GOING_ON, "msg_error_season_not_going"},
    {SCClanWarJoin::WEEK_IS_GOING_ON, "msg_error_week_is_going_on"},
};

}  // namespace

USES_ASSETS("term", "title_season_has_ended", "end_in", "msg_you_must_register", "msg_team_will_participate",
            "msg_you_team_must_register", "msg_you_dont_participate", "title_next_war_start",
            "title_clan_trophy", "title_current_reward", "title_none", "msg_cant_claim",
            "msg_permission_error", "msg_error_not_enough_member", "msg_error_season_not_going",
            "msg_error_week_is_going_on");

void IntroPart::Describe(Schema<IntroPart>& s) {
  s.Base<Component>();
}

void IntroPart::OnEnabled() {
  // The message's content is not used here: Refresh reads the cached state, so an event and an
  // enabling draw from the same source.
  Online().clanWar.info.Add(this, [this](const SCClanWarInfo&) { Refresh(); });
  Refresh();
}

void IntroPart::OnDisabled() {
  Online().clanWar.info.Remove(this);
  // Ends the countdowns that Show started, which would otherwise outlast the view being shown.
  StopAllRoutines();
}

void IntroPart::Refresh() {
  // Without a cached state the part stays as it is until the info event brings one.
  if (const ClanWarInfo* info = CachedClanWarInfo()) Show(*info);
}

// ---- The league and the clocks.

void Intro::Describe(Schema<Intro>& s) {
  s.Base<IntroPart>().Fields(FIELD(lEndIn).Required(), FIELD(lClanTrophy).Required(),
                             FIELD(lStartIn).Required(), FIELD(sRankTrophy).Required(),
                             FIELD(listStarTrophy).Required());
}
REGISTER_COMPONENT(Intro);

void Intro::Show(const ClanWarInfo& info) {
  // Held at zero, because ShowSeasonEnd takes exactly 0 as the season's end.
  ShowSeasonEnd(std::max<int64_t>(info.SecondsLeft(info.timeToEndSeason), 0));
  lClanTrophy->SetText(
      fmt::format("{}: {}", Localize("title_clan_trophy"), GameContext::FormatNumber(info.trophy)));
  sRankTrophy->SetSprite(ClanWarTables::RankSprite(info.levelCode));
  ShowTierStars(listStarTrophy, info.levelName);

  // The later of the two times is counted down to, and one already past gives 0. If timeToNextWar
  // is 0 and timeToEndWar lies ahead, the latter is the one used.
  const int remaining =
      WarSeconds(std::max<int64_t>(info.SecondsLeft(std::max(info.timeToNextWar, info.timeToEndWar)), 0));
  lStartIn->SetText(Localize("title_next_war_start", {{"value", WarCountdown(remaining)}}));
  // Stopped even when nothing is left to count, as the count of an earlier state would otherwise
  // go on writing over the text just set.
  StopRoutine("CountDown2MinutesDonate");
  if (remaining >= 1) {
    StartRoutine(
        "CountDown2MinutesDonate",
        CountDownLabel(
            lStartIn, remaining,
            [](int64_t left) { return Localize("title_next_war_start", {{"value", WarCountdown(left)}}); },
            Localize("title_next_war_start", {{"value", "00:00:00"}})));
  }
}

// Days while more than one is left, then hours and minutes, and the last day counts down by the second. The
// count of an earlier state stops first, or it would write over this one.
void Intro::ShowSeasonEnd(int64_t remaining) {
  StopRoutine("CountDown2Minutes");
  if (remaining == 0) return lEndIn->SetText(Localize("title_season_has_ended"));
  // Exactly 86400 seconds is not more than a day, so it already gets the clock and the countdown
  // below.
  if (remaining > kDaySeconds) return lEndIn->SetText(Localize("end_in", {{"time", WarDaysText(remaining)}}));
  lEndIn->SetText(Localize("end_in", {{"time", ClanWarTables::HoursMinutes(remaining)}}));
  if (remaining < 1) return;
  // When the count runs out, the label ends on the same words that a state with no time left
  // shows.
  StartRoutine(
      "CountDown2Minutes",
      CountDownLabel(
          lEndIn, remaining, [](int64_t left) { return Localize("end_in", {{"time", WarCountdown(left)}}); },
          Localize("title_season_has_ended")));
}

// ---- The registration.

void IntroRegistration::Describe(Schema<IntroRegistration>& s) {
  s.Base<IntroPart>().Fields(FIELD(gJoin).Required(), FIELD(iconWarning).Required(),
                             FIELD(lStatusClan).Required());
  s.Operations(OP(ButtonJoin));
}
REGISTER_COMPONENT(IntroRegistration);

// The registration is the leaders': a role given or taken while the intro shows moves it.
void IntroRegistration::OnEnabled() {
  Online().clan.changed.Add(this, [this] { Refresh(); });
  IntroPart::OnEnabled();
}

void IntroRegistration::OnDisabled() {
  Online().clan.changed.Remove(this);
  IntroPart::OnDisabled();
}

void IntroRegistration::Show(const ClanWarInfo& info) {
  // Warns only leaders, and only while a time to the next war is set.
  iconWarning->SetActive(info.timeToNextWar > 0 && Leads());
  // Hidden first, so that the return below leaves no button behind; ShowStatus alone brings it
  // back.
  gJoin->SetActive(false);
  // A season's reward to claim says it all, and a pilot without a clan is asked to join one by the war tab.
  if (info.seasonReward || Online().clan.TypeMemberClan == CachePvp::HAS_NO_CLAN)
    return lStatusClan->SetText("");
  // For a plain member: 2 while the clan has not registered, 1 when it has and either the next war
  // is still to come or the member is in this one, and 3 when the clan takes part without them.
  if (Online().clan.TypeMemberClan == CachePvp::CLAN_MEMBER)
    return ShowStatus(!info.teamJoined ? 2 : (info.timeToNextWar != 0 || info.memberJoined) ? 1 : 3);
  // For the other roles: a registered clan gives 1. An unregistered one gives 0, which asks to
  // register, if no war is running (timeToEndWar is 0 or less), and 3 while one is.
  ShowStatus(info.teamJoined ? 1 : info.timeToEndWar <= 0 ? 0 : 3);
}

// Status is a place in the table below, whose flag picks green or red. Reordering the rows would
// change what the numbers chosen in Show mean.
void IntroRegistration::ShowStatus(int status) {
  static constexpr std::pair<const char*, bool> kStatuses[] = {{"msg_you_must_register", false},
                                                               {"msg_team_will_participate", true},
                                                               {"msg_you_team_must_register", false},
                                                               {"msg_you_dont_participate", false}};
  const auto& [term, isGood] = kStatuses[std::clamp(status, 0, 3)];
  lStatusClan->SetText(Localize(term));
  lStatusClan->SetColor(isGood ? kGreen : kRed);
  // Only status 0, the call to register, offers the button, and then to leaders alone.
  gJoin->SetActive(status == 0 && Leads());
}

// The clan shows as registered only in the fresh state that the server's acceptance brings.
void IntroRegistration::ButtonJoin() {
  // Only a failure is handled here, with the refusals above turned into their own messages.
  Online::Act(this, CSClanWarJoin{},
              {.failed = [](const ActionFailure& failure) { ShowFailure(failure, kJoinRefusals); }});
}

// ---- The season's reward.

void IntroSeasonReward::Describe(Schema<IntroSeasonReward>& s) {
  s.Base<IntroPart>().Fields(
      FIELD(cantClaim).Required(), FIELD(canClaim).Required(), FIELD(buttonClaim).Required(),
      FIELD(buttonClaimed).Required(), FIELD(listSpriteReward).Required(), FIELD(listLabelReward).Required(),
      FIELD(noReward).Required(), FIELD(hasReward).Required(), FIELD(lCurrentReward).Required(),
      FIELD(spriteRewardCantClaim).Required(), FIELD(listLabelRewardCantClaim).Required());
  s.Operations(OP(ButtonClaim), OP(ButtonClaimed));
}
REGISTER_COMPONENT(IntroSeasonReward);

void IntroSeasonReward::OnEnabled() {
  // Joined before the base draws. The claim's answer comes by its own event, apart from the state
  // that Refresh draws.
  Online().clanWar.seasonReward.Add(this,
                                    [this](const SCClanWarClaimSeasonReward& answer) { OnClaimed(answer); });
  IntroPart::OnEnabled();
}

void IntroSeasonReward::OnDisabled() {
  Online().clanWar.seasonReward.Remove(this);
  IntroPart::OnDisabled();
}

void IntroSeasonReward::Show(const ClanWarInfo& info) {
  const bool toClaim = info.seasonReward.has_value();
  cantClaim->SetActive(!toClaim);
  canClaim->SetActive(toClaim);
  if (toClaim) ShowToClaim(info);
  // Runs whether or not there is a reward to claim, so the coming reward is up to date in both
  // cases.
  ShowToCome(info);
}

// Reads the reward without a check, so it may be called only when seasonReward has a value, as
// Show makes sure.
void IntroSeasonReward::ShowToClaim(const ClanWarInfo& info) {
  const SeasonReward& reward = *info.seasonReward;
  // Both buttons are set back each time, since OnClaimed may have left them showing an earlier
  // reward as claimed.
  buttonClaim->SetActive(true);
  buttonClaimed->SetActive(false);
  // The third slot holds one kind of chest, gold if there is any and diamond otherwise. With
  // goldChest 0 and diamondChest 2 it shows two diamond chests; with 1 and 2 it shows one gold
  // chest and leaves the diamond ones out.
  const bool goldChests = reward.goldChest != 0;
  const std::array<std::pair<int, int>, 3> slots = {
      std::pair{KorvaneMail::ITEM_GOLD, reward.gold}, std::pair{KorvaneMail::ITEM_GEM, reward.gem},
      std::pair{goldChests ? KorvaneMail::ITEM_GOLD_CHEST : KorvaneMail::ITEM_DIAMOND_CHEST,
                goldChests ? reward.goldChest : reward.diamondChest}};
  for (int i = 0; i < 3 && i < std::ssize(listSpriteReward) && i < std::ssize(listLabelReward); ++i) {
    listSpriteReward[i]->SetSprite(KorvaneMail::GetSpriteName(slots[i].first, slots[i].second).Sprite());
    listLabelReward[i]->SetText(GameContext::FormatNumber(slots[i].second));
  }
}

// What the league's season reward will be, or none.
void IntroSeasonReward::ShowToCome(const ClanWarInfo& info) {
  noReward->SetActive(!info.hasCurrentSeasonReward);
  hasReward->SetActive(info.hasCurrentSeasonReward);
  if (!info.hasCurrentSeasonReward) {
    lCurrentReward->SetText(
        fmt::format("{}: {}", Localize("title_current_reward"),
                    Localize("title_none", {TermArgument::Noun("of", "title_current_reward")})));
    return;
  }
  const std::string_view chest = ClanWarTables::SeasonChestSprite(info.levelCode);
  // A league without a chest sprite keeps the picture that is there.
  if (!chest.empty()) spriteRewardCantClaim->SetSprite(chest);
  const auto preview = ClanWarTables::SeasonPreview(info.levelCode, info.levelName);
  // The amounts are written only when the tables know this league and tier and the view has all
  // three labels.
  if (!preview || listLabelRewardCantClaim.size() < 3) return;
  listLabelRewardCantClaim[0]->SetText(GameContext::FormatNumber(preview->gold));
  listLabelRewardCantClaim[1]->SetText(GameContext::FormatNumber(preview->gem));
  listLabelRewardCantClaim[2]->SetText(GameContext::FormatNumber(preview->chests));
}

// The reward shows as claimed only once the server has paid it. A refusal says that the server holds no
// reward to claim, as where another device claimed it: the war's state is asked for again, to show so.
void IntroSeasonReward::ButtonClaim() {
  // A second press while the first claim is still under way sends nothing.
  if (Online::IsWaiting(Events::CLAN_WAR_CLAIM_SEASON_REWARD)) return;
  Online::Act(this, CSClanWarClaimSeasonReward{}, {.failed = [](const ActionFailure& failure) {
                ShowFailure(failure);
                if (failure.kind == ActionFailure::Kind::Refused) Online::Act(kNoOwner, CSClanWarInfo{}, {});
              }});
}

void IntroSeasonReward::ButtonClaimed() {
  PopupManagerOrlen::ShowTextNotifiToast(Localize("msg_cant_claim"), false);
}

// Turns a season's reward into the single items it gives: gold and gems first, even when they are
// 0, then one entry for each chest opened. With goldChest 2 and diamondChest 5 only the two gold
// chests are drawn. The draws are random, so a second call for the same reward gives other items;
// call it once and keep the result. Equal items stay separate entries.
std::vector<ItemVolumeKorvaneMail> IntroSeasonReward::SeasonRewardItems(int gold, int gem, int goldChest,
                                                                        int diamondChest) {
  std::vector<ItemVolumeKorvaneMail> items = {{KorvaneMail::ITEM_GOLD, gold}, {KorvaneMail::ITEM_GEM, gem}};
  const bool fromGoldBox = goldChest != 0;
  // Each chest is drawn here, so a count past what any season pays would hold the game for as long.
  const int asked = fromGoldBox ? goldChest : diamondChest;
  // A negative count becomes 0 and gives no chests. Any change to the count is logged just below.
  const int chests = std::clamp(asked, 0, ClanWarTables::MostSeasonChests());
  if (chests != asked) Log::Warning("A season reward's {} chests are cut to {}", asked, chests);
  for (int i = 0; i < chests; ++i) {
    const LuckyBoxRow& row = fromGoldBox ? LuckyBoxGoldSheet::Get(PopupLuckyBox::GetRandomIndexGold())
                                         : LuckyBoxGemSheet::Get(PopupLuckyBox::GetRandomIndexGem());
    const auto key = KorvaneMail::ItemIndex.find(row.name);
    if (key == KorvaneMail::ItemIndex.end()) {
      Log::Warning("a lucky box row names {}, which no reward key has", row.name);
      // The chest is then skipped and not drawn again, so the list can hold fewer entries than
      // chests.
      continue;
    }
    items.push_back({key->second, row.amount});
  }
  return items;
}

// The answer has granted the reward (claims.cpp), and the claim popup shows it. One of another season, sent
// again after a login or late, leaves the season's reward shown, the cached state's, to claim.
void IntroSeasonReward::OnClaimed(const SCClanWarClaimSeasonReward& answer) {
  const ClanWarInfo* info = CachedClanWarInfo();
  // 0 stands for no reward shown, whether the state is missing or holds none.
  const int64_t shown = info && info->seasonReward ? info->seasonReward->seasonId : 0;
  // An answer that carries no reward cannot be compared, so it passes and marks the reward as
  // claimed.
  if (answer.seasonReward && IsOfAnother(answer.seasonReward->seasonId, shown)) return;
  buttonClaim->SetActive(false);
  buttonClaimed->SetActive(true);
  cantClaim->SetActive(true);
  canClaim->SetActive(false);
}

}  // namespace korvane
