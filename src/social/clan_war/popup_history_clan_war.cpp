/*
 * Lists the clan's past war weeks and opens the details of a clan that is tapped. Ask sends the
 * request on opening and again when a login comes back; OnClanwarHistory keeps a copy of the
 * answer in history and has ShowWeek draw each slot. The widgets of the single clans lie in flat
 * lists, three to a week, and AskDetail takes a button's number apart by the same rule. The
 * buttons read history, so they do nothing until an answer has arrived.
 */
#include "social/clan_war/popup_history_clan_war.h"

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/time/date_time.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/protocol/clan_war_messages.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "social/clan_war/clan_war_clan_card.h"
#include "social/clan_war/clan_war_list.h"

namespace korvane {
namespace {

// The stride of the flat lists, used both to lay out the rows and to decode the buttons; the two
// must agree.
constexpr size_t kClansInWeek = 3;

// An index past the end gives a null reference, which callers test for, so a scene with fewer
// widgets than expected simply shows less.
template <class T>
Ref<T> At(const std::vector<Ref<T>>& list, size_t index) {
  return index < list.size() ? list[index] : Ref<T>{};
}

// A loss shows in red and brings its own minus sign, as in "(-5)"; a gain shows in green with a
// plus added. A gain of 0 counts as the latter and reads "(+0)".
std::string TrophiesWithGain(int trophy, int gain) {
  const std::string shown = GameContext::FormatNumber(trophy);
  return gain < 0 ? fmt::format("{} [cc0000]({})[-]", shown, gain)
                  : fmt::format("{} [00cc00](+{})[-]", shown, gain);
}

}  // namespace

void PopupHistoryClanWar::Describe(Schema<PopupHistoryClanWar>& s) {
  s.Base<Component>().Fields(FIELD(lNoBattleRecord).Required(), FIELD(listLog).Required(),
                             FIELD(listLabelDate).Required(), FIELD(listSpriteRank).Required(),
                             FIELD(listSpriteAvatar).Required(), FIELD(listLabelName).Required(),
                             FIELD(listLabelScore).Required(), FIELD(listSpriteAvatarRank).Required(),
                             FIELD(listSpriteMe).Required(), FIELD(listLabelNameRank).Required(),
                             FIELD(listLabelScoreRank).Required(), FIELD(listLabelTotalMemberRank).Required(),
                             FIELD(colorMe), FIELD(colorOther));
  s.Operations(OP(Button1), OP(Button2), OP(Button3), OP(Button4), OP(Button5), OP(Button6), OP(Button7),
               OP(Button8), OP(Button9), OP(ButtonBack));
}
REGISTER_COMPONENT(PopupHistoryClanWar);

// A sign-in to another account, as from a clan's members here, moves the history to that account's clan, and
// a login that comes back asks again for what it may not have answered.
void PopupHistoryClanWar::OnEnabled() {
  // Forgetting the account makes the Ask below treat this opening as new, and so clear the weeks
  // left from the last one.
  askedFor.reset();
  relogin.Reset();
  Online().account.changed.Add(this, [this] {
    // A change of account asks again only when relogin reports that a login came; other changes
    // are ignored.
    if (relogin.Came()) Ask();
  });
  Ask();
}

void PopupHistoryClanWar::OnDisabled() {
  Online().account.changed.Remove(this);
}

// The weeks shown stay until the answer, but for those of the account left.
void PopupHistoryClanWar::Ask() {
  const std::string& account = Online().account.loggedInAs;
  // An empty optional differs from any string, even an empty one, so the first Ask after opening
  // always takes this branch.
  if (askedFor != account) {
    askedFor = account;
    // Dropped together with the rows, so that a tap cannot ask about a week of the account just
    // left.
    history.reset();
    lNoBattleRecord->SetActive(true);
    for (const Ref<Object>& slot : listLog)
      slot->SetActive(false);
  }
  // Sent for an unchanged account too. A failure is shown to the player and leaves the weeks on
  // screen as they are.
  Online::Act(this, CSClanWarHistory{},
              {.answered = [this](const SCClanWarHistory& answer) { OnClanwarHistory(answer); },
               .failed = [](const ActionFailure& failure) { ShowFailure(failure); }});
}

void PopupHistoryClanWar::OnFrame() {
  if (backKey.Accept()) ButtonBack();
}

std::string PopupHistoryClanWar::DateOf(int64_t milliseconds) {
  return DateTime::FromEpochMilliseconds(milliseconds).Format("dd/MM/yyyy");
}

void PopupHistoryClanWar::OnClanwarHistory(const SCClanWarHistory& answer) {
  // A copy of its own, because the buttons read it long after this callback has returned.
  history = std::make_shared<SCClanWarHistory>(answer);
  const bool isEmpty = history->history.empty();
  lNoBattleRecord->SetActive(isEmpty);
  if (isEmpty) return;
  // Slots without a week are hidden, and weeks beyond the last slot are not drawn.
  for (size_t slot = 0; slot < listLog.size(); ++slot) {
    const bool isShown = slot < history->history.size();
    listLog[slot]->SetActive(isShown);
    if (isShown) ShowWeek(slot);
  }
}

void PopupHistoryClanWar::ShowWeek(size_t slot) {
  const ClanWarHistoryInfo& week = history->history[slot];
  if (const Ref<Label> date = At(listLabelDate, slot)) date->SetText(DateOf(week.time));
  if (const Ref<Image> rank = At(listSpriteRank, slot)) {
    rank->SetForeignSprite(ClanWarSprites::League(week.levelCode));
    rank->UseNativeSize();
  }
  // The heading uses the clan's present name and avatar for every week. Without clan info the name
  // is blank and the avatar is 0.
  const std::shared_ptr<ClanInfo>& ownClan = Online().clan.clanInfo;
  if (const Ref<Image> avatar = At(listSpriteAvatar, slot))
    ClanWarSprites::ShowAvatar(*avatar, ownClan ? ownClan->avatar : 0);
  if (const Ref<Label> name = At(listLabelName, slot)) name->SetForeignText(ownClan ? ownClan->name : "");
  if (const Ref<Label> score = At(listLabelScore, slot))
    score->SetText(TrophiesWithGain(week.levelTrophy, week.trophyReward));

  // A week without its clans shows empty rows.
  const std::vector<ClanWarWeekHistoryItem> teams =
      week.teams.value_or(std::vector<ClanWarWeekHistoryItem>{});
  for (size_t place = 0; place < kClansInWeek; ++place) {
    // Slot 2, place 1 is entry 3 * 2 + 1 = 7, the clan that Button8 asks about.
    const size_t entry = kClansInWeek * slot + place;
    const bool hasClan = place < teams.size();
    // Places without a clan go through the same steps with a default item, which clears whatever
    // the row showed before.
    const ClanWarWeekHistoryItem clan = hasClan ? teams[place] : ClanWarWeekHistoryItem{};
    if (const Ref<Image> avatar = At(listSpriteAvatarRank, entry)) {
      avatar->object->SetActive(hasClan);
      ClanWarSprites::ShowAvatar(*avatar, clan.avatar);
    }
    // The own clan is told by the week's record, not by the clan that the player is in now.
    if (const Ref<Image> me = At(listSpriteMe, entry))
      me->SetColor(clan.clanId == week.clanId ? colorMe : colorOther);
    if (const Ref<Label> name = At(listLabelNameRank, entry)) name->SetForeignText(clan.name);
    if (const Ref<Label> score = At(listLabelScoreRank, entry))
      score->SetText(hasClan ? GameContext::FormatNumber(clan.score) : "");
    if (const Ref<Label> members = At(listLabelTotalMemberRank, entry))
      members->SetText(hasClan ? std::to_string(clan.totalMember) : "");
  }
}

// Buttons count from 1, hence the subtraction: button 6 gives 5 / 3 = week 1 and 5 % 3 = place 2,
// both counted from 0.
void PopupHistoryClanWar::AskDetail(int button) {
  if (!history) return;
  const size_t week = static_cast<size_t>(button - 1) / kClansInWeek;
  const size_t place = static_cast<size_t>(button - 1) % kClansInWeek;
  if (week >= history->history.size()) return;
  const ClanWarHistoryInfo& fight = history->history[week];
  // Covers a week that came without its clans, and a tap on one of the empty rows that ShowWeek
  // leaves.
  if (!fight.teams || place >= fight.teams->size()) return;
  const ClanWarWeekHistoryItem& clan = (*fight.teams)[place];
  // The team id belongs to the clan tapped, while the season, week and fight ids come from the
  // week that holds it.
  GetComponent<ClanWarClanCard>()->Ask({.clanId = clan.clanId,
                                        .seasonId = fight.seasonId,
                                        .weekId = fight.weekId,
                                        .weekIndex = fight.weekIndex,
                                        .weekFightId = fight.weekFightId,
                                        .teamId = clan.teamId});
}

void PopupHistoryClanWar::ButtonBack() {
  // Serves both the button and the back key. What may lie over the history is listed first; the
  // history itself stands last, under Otherwise, so an open panel is closed before the popup is.
  backKey.Walk({
      {PopupManagerOrlen::IsActiveShopPopup, PopupManagerOrlen::StepBackInShop},
      {PopupManager::IsVideoRewardPopupActive, PopupManager::HideVideoRewardPopup},
      {PopupManager::IsSpecialVideoRewardPopupActive, PopupManager::HideSpecialVideoRewardPopup},
      {PopupManager::IsProfilePopupOnTopActive, PopupManager::HideProfilePopupOnTop},
      {[this] { return GetComponent<ClanWarClanCard>()->IsOpen(); },
       [this] { GetComponent<ClanWarClanCard>()->Close(); }},
      {BackKey::Otherwise, PopupManager::HideHistoryClanWarPopup},
  });
}

}  // namespace korvane
