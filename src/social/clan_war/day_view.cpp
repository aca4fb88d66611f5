/*
 * Draws the war week's view from the cached clan war state and keeps the boss figures fresh on a
 * war day. Each part reads the state as it is enabled and fills its labels and sprites from it;
 * the phase, 1 for collection and 2 for war, decides what shows. DayCollection asks for the short
 * log over and over, and the answers reach WarRounds and WarLog through the shared liveInfo event,
 * not through DayCollection. Both join that event when enabled on a war day and leave it when
 * disabled. A part with a HeldWarState has to call Take before it reads info, and its buttons then
 * work from that held state.
 */
#include "social/clan_war/day_view.h"

#include <algorithm>

#include "app/popups/popup_manager.h"
#include "core/game_context.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/clan_war/clan_war_tables.h"
#include "online/clan_war_levels.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/clan_war_messages.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "social/clan_war/clan_war_clan_card.h"
#include "social/clan_war/content_war.h"

namespace korvane {
namespace {

constexpr int64_t kDaySeconds = 86400;
// Real seconds between two polls, counted from the sending of a request and not from its answer.
constexpr float kLogSeconds = 5;
// The most lines that an answer may carry for WarLog to draw it.
constexpr int kLogLines = 3;
constexpr Color kGrey{0.63f, 0.63f, 0.63f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kFaded{1, 1, 1, 0.5f};

// "Day 3": the word is the one that counts days, begun with a capital where it is a plain letter.
std::string DayTitle(int day) {
  std::string word = Localize("day");
  // Only a plain a to z is raised, by its distance from 'a'. A word that begins with a multi-byte
  // UTF-8 letter stays as it is, since changing its first byte alone would break the letter.
  if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return fmt::format("{} {}", word, day);
}

// Index counts from zero, and one outside the list hides every entry. ShowRound relies on this: a
// round without a boss passes 0 - 1 = -1.
template <class T>
void ShowOnly(const std::vector<Ref<T>>& list, int index) {
  for (int i = 0; i < std::ssize(list); ++i)
    list[i]->object->SetActive(i == index);
}

// The same for lists of plain objects, which are switched directly and not through a component's
// object.
void ShowOnly(const std::vector<Ref<Object>>& list, int index) {
  for (int i = 0; i < std::ssize(list); ++i)
    list[i]->SetActive(i == index);
}

// The two objects are the two looks of one button, so exactly one of them is left active.
void ShowFight(const Ref<Object>& active, const Ref<Object>& inactive, bool canFight) {
  active->SetActive(canFight);
  inactive->SetActive(!canFight);
}

}  // namespace

USES_ASSETS("term", "end_in", "day", "days", "title_level_detail", "title_round", "title_war_day",
            "title_collection", "msg_complete_level_war_day", "msg_fight_boss_to_see",
            "title_recommend_aircraft", "msg_has_deal", "clan_war_no_damage_yet");
USES_ASSETS("sprite", "ClanWar_yesterday", "ClanWar_today", "ClanWar_nextsday");

// Takes the shared state and the pointer to its info in one go, so that the two belong together.
// The part keeps seeing this state until it calls Take again; after a false result info is null.
bool HeldWarState::Take() {
  held = Online().clanWar.clanwarInfo;
  info = CachedClanWarInfo();
  return info != nullptr;
}

// ---- The view.

void DayCollection::Describe(Schema<DayCollection>& s) {
  s.Base<Component>().Fields(FIELD(bgWelcome).Required(), FIELD(lWelcomeDay).Required(),
                             FIELD(lWelcomeAction).Required(), FIELD(lOldFigures).Required());
  s.Operations(OP(CloseWelcome), OP(GetLiveInfo), OP(ButtonAmory), OP(ButtonFight), OP(ButtonShowLog),
               OP(ButtonBack));
}
REGISTER_COMPONENT(DayCollection);

void DayCollection::OnEnabled() {
  // Ends a poll or a wait for the log that an earlier showing began, before this one starts its
  // own.
  StopAllRoutines();
  const ClanWarInfo* info = CachedClanWarInfo();
  if (!info) return;
  // The exchange sets the flag and gives back its old value, so the welcome opens by itself only
  // the first time. This comes after the check for a state: without one the flag stays unset and
  // the welcome is still to come.
  if (!std::exchange(Online::Picks().isWelcome, true)) ShowWelcomeDay(info->Day());
  if (info->phase == 2) GetLiveInfo();
}

// The view's parts draw their state as they are enabled.
void DayCollection::Redraw() {
  // Read before the object is switched off, because OnDisabled closes the welcome. OnEnabled would
  // not open it again, as the isWelcome pick is set by then, so it is reopened by hand below.
  const bool welcomes = bgWelcome->IsActiveSelf();
  object->SetActive(false);
  object->SetActive(true);
  if (const ClanWarInfo* info = CachedClanWarInfo(); welcomes && info) ShowWelcomeDay(info->Day());
}

void DayCollection::OnDisabled() {
  CloseWelcome();
}

void DayCollection::CloseWelcome() {
  bgWelcome->SetActive(false);
}

void DayCollection::ShowWelcomeDay(int day) {
  bgWelcome->SetActive(true);
  lWelcomeDay->SetText(DayTitle(day));
  // Days 1 and 2 are collection days and those from 3 on are war days, the same split that
  // WarDayHeader::ShowDays makes with day < 3.
  lWelcomeAction->SetText(Localize(day > 2 ? "title_war_day" : "title_collection"));
}

// Starts the poll anew under one name, so that two calls never leave two loops running. The first
// request goes out at once and not after a wait.
void DayCollection::GetLiveInfo() {
  StopRoutine("PollShortLog");
  StartRoutine("PollShortLog", PollShortLog());
}

Routine DayCollection::PollShortLog() {
  // The loop has no end of its own: it runs until the routine is stopped by name or with all the
  // others.
  while (true) {
    // A poll: a failure is the view's old figures, which it tells itself.
    Online::Act(this, CSClanWarGetLiveInfo::Of(CSClanWarGetLiveInfo::SHORT_LOG), {});
    co_await RealSeconds(kLogSeconds);
  }
}

// A connection lost again while the note is shown says nothing new.
void DayCollection::ShowOldFigures(const ActionFailure& failure) {
  if (failure.kind == ActionFailure::Kind::Offline && lOldFigures->object->IsActiveSelf()) return;
  // The namespace is spelled out to reach the free function; the bare name would find this class's
  // own method, which takes only the failure.
  korvane::ShowOldFigures(*lOldFigures, failure);
}

void DayCollection::HideOldFigures() {
  lOldFigures->object->SetActive(false);
}

bool DayCollection::ShowsOldFigures() const {
  // The label's own active flag is the only record of this, so whatever hides the label also
  // clears the answer.
  return lOldFigures->object->IsActiveSelf();
}

void DayCollection::ButtonAmory() {
  PopupManager::ShowArmoryPopup();
}

void DayCollection::ButtonFight() {
  PopupManager::ShowSelectLevelClanWarPopup();
}

void DayCollection::ButtonShowLog() {
  // Only the polling stops, while the log asks for itself; the day's countdown goes on under the log.
  StopRoutine("PollShortLog");
  PopupManager::ShowLogClanWarPopup();
  // Started after the popup is asked for, since the wait ends as soon as no log popup is active;
  // begun earlier, it could end at once and poll on under the log.
  StartRoutine("PollAgainAfterLog", PollAgainAfterLog());
}

Routine DayCollection::PollAgainAfterLog() {
  co_await Until([] { return !PopupManager::IsLogClanWarPopupActive(); });
  // The state is read again after the wait, because the war day may have ended while the log was
  // open.
  const ClanWarInfo* info = CachedClanWarInfo();
  if (info && info->phase == 2) GetLiveInfo();
}

// One press closes one thing, the first in this order that is open, so the order decides what goes
// first when several lie over each other. While the claim popup is up the press does nothing, and
// likewise for the history and the leaderboard once nothing above them in the order is open. Only
// with none of these open does the whole clan popup close.
void DayCollection::ButtonBack() {
  using Popups = PopupManager;
  const Ref<ClanWarClanCard> card = GetComponent<ClanWarClanCard>();
  if (Popups::IsClaimPopupActive()) return;
  if (Popups::IsProfilePopupOnTopActive()) return Popups::HideProfilePopupOnTop();
  if (bgWelcome->IsActiveInScene()) return CloseWelcome();
  if (card->IsOpen()) return card->Close();
  if (Popups::IsArmoryPopupActive()) return Popups::HideArmoryPopup();
  if (Popups::IsSelectLevelClanWarPopupActive()) return Popups::HideSelectLevelClanWarPopup();
  if (Popups::IsLogClanWarPopupActive()) return Popups::HideLogClanWarPopup();
  if (Popups::IsHistoryClanWarPopupActive() || Popups::IsLeaderboardClanWarActive()) return;
  Log::Error("PopupManager.Instance.HideClanPopup();");
  Popups::HideClanPopup();
}

// ---- The days and the league.

void WarDayHeader::Describe(Schema<WarDayHeader>& s) {
  s.Base<Component>().Fields(FIELD(listSpriteDay).Required(), FIELD(listSpriteAccept).Required(),
                             FIELD(listLabelDay).Required(), FIELD(lTitleCollection).Required(),
                             FIELD(lEndIn).Required(), FIELD(listStar).Required(), FIELD(sRank).Required(),
                             FIELD(lRank).Required(), FIELD(lScore).Required(),
                             FIELD(lParticipation).Required());
}
REGISTER_COMPONENT(WarDayHeader);

void WarDayHeader::OnEnabled() {
  // A countdown from an earlier showing would go on writing into lEndIn over the new text.
  StopAllRoutines();
  if (!state.Take()) return;
  for (int i = 0; i < std::ssize(listLabelDay); ++i)
    listLabelDay[i]->SetText(DayTitle(i + 1));
  // Both calls read state.info without a check, so they may run only after Take has succeeded.
  ShowDays(state.info->Day());
  ShowLeague();
}

// The end of the day counts down from the state's own clock.
void WarDayHeader::ShowDays(int day) {
  static constexpr std::string_view kDaySprites[] = {"ClanWar_yesterday", "ClanWar_today",
                                                     "ClanWar_nextsday"};
  for (int i = 1; i <= std::ssize(listSpriteDay); ++i) {
    // 0 is a day gone by, 1 is today and 2 is a day to come. On day 3 the entries 1 and 2 get 0,
    // the third gets 1 and a fourth would get 2.
    const int when = i < day ? 0 : i == day ? 1 : 2;
    listSpriteDay[i - 1]->SetSprite(kDaySprites[when]);
    listSpriteDay[i - 1]->UseNativeSize();
    // Days count from 1 and lists from 0. The marks and the labels are checked against their own
    // lengths, as either list may be shorter than that of the sprites.
    if (i - 1 < std::ssize(listSpriteAccept)) listSpriteAccept[i - 1]->SetActive(when == 0);
    if (i - 1 < std::ssize(listLabelDay)) listLabelDay[i - 1]->SetColor(when == 1 ? kWhite : kGrey);
  }
  lTitleCollection->SetText(
      fmt::format("{}: {}", DayTitle(day), Localize(day < 3 ? "title_collection" : "title_war_day")));
  const int64_t remainTimeEnd =
      std::max<int64_t>(WarSeconds(state.info->SecondsLeft(state.info->timeToEndRound)), 0);
  // With more than a day left the text stands still, without a countdown. At exactly 86400 seconds
  // this is passed over and the clock below starts.
  if (remainTimeEnd > kDaySeconds) {
    lEndIn->SetText(Localize("end_in", {{"time", WarDaysText(remainTimeEnd)}}));
    return;
  }
  lEndIn->SetText(Localize("end_in", {{"time", ClanWarTables::HoursMinutes(remainTimeEnd)}}));
  // The seconds keep the words around them, so that the label reads as the time left throughout; the day's
  // first second counts 24 hours, as the minutes before it do.
  const auto endsIn = [](int64_t left) {
    // Held at zero, so that a late tick cannot show a negative time. With 3725 seconds left the
    // last pair is 3725 % 60 = 5, written as 05.
    const int64_t seconds = std::max<int64_t>(left, 0);
    const std::string clock = fmt::format("{}:{:02}", ClanWarTables::HoursMinutes(seconds), seconds % 60);
    return Localize("end_in", {{"time", clock}});
  };
  // At zero there is nothing to count, and the text set above stays. Otherwise the text for zero
  // seconds is handed over as the one to end on.
  if (remainTimeEnd >= 1)
    StartRoutine("CountDown2Minutes", CountDownLabel(lEndIn, remainTimeEnd, endsIn, endsIn(0)));
}

void WarDayHeader::ShowLeague() {
  const ClanWarInfo& info = *state.info;
  // A tier name other than II or III, an empty one included, shows the stars of tier I. The title
  // further down still uses the name as the server sent it.
  const bool knownTier = info.levelName == "II" || info.levelName == "III";
  ShowTierStars(listStar, knownTier ? std::string_view(info.levelName) : std::string_view("I"));
  sRank->SetSprite(ClanWarTables::RankSprite(info.levelCode));
  sRank->UseNativeSize();
  lRank->SetText(ClanWarTables::LeagueTitle(info.levelCode, info.levelName));
  lScore->SetText(GameContext::FormatNumber(info.trophy));
  lParticipation->SetText(fmt::format("{}/{}", info.totalMember, ClanWarTables::kMemberLimit));
}

// ---- The collection levels.

void CollectionLevels::Describe(Schema<CollectionLevels>& s) {
  s.Base<Component>().Fields(
      FIELD(gChooseLevel).Required(), FIELD(listGameObjectTarget).Required(),
      FIELD(listGameObjectAcceptLevelDetail).Required(), FIELD(lRecommendLevel).Required(),
      FIELD(lCompleteLevel).Required(), FIELD(lLevelDetail).Required(), FIELD(gReward).Required(),
      FIELD(listSpriteReward).Required(), FIELD(listLabelReward).Required(), FIELD(listLockReward).Required(),
      FIELD(buttonFightActive).Required(), FIELD(buttonFightDeactive).Required());
  s.Operations(OP(ButtonLevel1), OP(ButtonLevel2), OP(ButtonLevel3));
}
REGISTER_COMPONENT(CollectionLevels);

// The hint under the levels or the boss says what the day asks of the clan.
void CollectionLevels::OnEnabled() {
  // Without a state both flags are false, so the level choice, the rewards and the hint are all
  // hidden.
  const bool hasState = state.Take();
  const bool isCollectionDay = hasState && state.info->phase == 1;
  const bool isWarDay = hasState && state.info->phase == 2;
  gChooseLevel->SetActive(isCollectionDay);
  gReward->SetActive(isCollectionDay);
  lCompleteLevel->object->SetActive(isCollectionDay || isWarDay);
  if (isWarDay) lCompleteLevel->SetText(Localize("msg_fight_boss_to_see"));
  if (!isCollectionDay) return;
  lLevelDetail->SetText(Localize("title_level_detail"));
  lCompleteLevel->SetText(Localize("msg_complete_level_war_day"));
  const std::vector<int>& done = state.info->levelCompleted;
  // Opens on the level after the last one completed, or on 1 when none is. With level 3 done this
  // asks for 4, which ShowTarget brings back to 3.
  ShowTarget(done.empty() ? 1 : done.back() + 1);
}

// Shows one level as chosen and offers the fight only if it is the next in line. With level 1
// done, level 2 can be fought (2 == 1 + 1), while 1 is behind and 3 too far ahead. With all three
// done none can be fought, as the level never passes 3. The last entry of levelCompleted is taken
// as the highest level done.
void CollectionLevels::ShowTarget(int level) {
  const ClanWarInfo* info = state.info;
  // The level buttons call this directly, so it checks for itself that there is a state and that
  // it is a collection day.
  if (!info || info->phase != 1) return;
  const int a = std::clamp(level, 1, 3);
  const int b = info->levelCompleted.empty() ? 0 : info->levelCompleted.back();
  for (int i = 1; i <= 3; ++i) {
    if (i <= std::ssize(listGameObjectTarget)) listGameObjectTarget[i - 1]->SetActive(i == a);
    if (i <= std::ssize(listGameObjectAcceptLevelDetail))
      listGameObjectAcceptLevelDetail[i - 1]->SetActive(i <= b);
  }
  // Written to the shared picks for a level that cannot be fought as well; only the button below
  // tells the two apart.
  Online::Picks().levelChoose = a;
  ShowFight(buttonFightActive, buttonFightDeactive, a == b + 1);
  lRecommendLevel->SetText(fmt::format("{}: [e2dc46]{}[-]", Localize("title_recommend_aircraft"),
                                       ClanWarLevels::RecommendedLevel(a)));
  ShowReward(a);
}

// Needs a held state and a level from 1 to 3, both of which ShowTarget has made sure of.
void CollectionLevels::ShowReward(int level) {
  const ClanWarInfo& info = *state.info;
  if (level - 1 < std::ssize(info.collectionDayRewards) && listLabelReward.size() >= 3) {
    const CollectionDayReward& reward = info.collectionDayRewards[level - 1];
    listLabelReward[0]->SetText(GameContext::FormatNumber(reward.gold));
    listLabelReward[1]->SetText(GameContext::FormatNumber(reward.medal));
    const std::string_view rune = ClanWarTables::RuneItemSprite(reward.rune);
    // A rune without a sprite name leaves the picture as it is, while its count below is still
    // written.
    if (!rune.empty() && listSpriteReward.size() >= 3) listSpriteReward[2]->SetSprite(rune);
    listLabelReward[2]->SetText("1");
  }
  // Looks for this very level in the list, so the objects below are active only for a level that
  // has been completed.
  const bool done = std::ranges::count(info.levelCompleted, level) > 0;
  for (const Ref<Object>& lock : listLockReward)
    lock->SetActive(done);
}

// ---- The boss rounds.

void WarRounds::Describe(Schema<WarRounds>& s) {
  s.Base<Component>().Fields(
      FIELD(lLevelDetail).Required(), FIELD(gButtonLeft).Required(), FIELD(gButtonRight).Required(),
      FIELD(gRankTeam).Required(), FIELD(listAvatar).Required(), FIELD(listName).Required(),
      FIELD(listDamage).Required(), FIELD(listPoints).Required(), FIELD(listBosses).Required(),
      FIELD(lDamageBoss).Required(), FIELD(sProgressBoss).Required(), FIELD(gNextRound).Required(),
      FIELD(lRoundStartValue).Required(), FIELD(lDamageBossNextRound).Required(),
      FIELD(sProgressBossNextRound).Required(), FIELD(listBossesNextRound).Required(),
      FIELD(buttonFightActive).Required(), FIELD(buttonFightDeactive).Required());
  s.Operations(OP(ButtonLeftLevelDetail), OP(ButtonRightLevelDetail), OP(ButtonClan1), OP(ButtonClan2),
               OP(ButtonClan3));
}
REGISTER_COMPONENT(WarRounds);

void WarRounds::OnEnabled() {
  const bool isWarDay = state.Take() && state.info->phase == 2;
  if (!isWarDay) {
    for (const Ref<Object>& group : {gButtonLeft, gButtonRight, gRankTeam, gNextRound})
      group->SetActive(false);
    return;
  }
  const ClanWarInfo& info = *state.info;
  ShowRound(info.round);
  // The fight depends on the running round's boss, whichever round the arrows show later. A boss
  // with no health given (hp 0) counts as one that can be fought; one with health must have some
  // left.
  const BossHealth boss = info.RoundHealth();
  ShowFight(buttonFightActive, buttonFightDeactive, boss.hp == 0 || boss.left > 0);
  // Joined last, once the round is drawn and currentRound is set, since OnLiveInfo compares that
  // with the state's round.
  Online().clanWar.liveInfo.Add(this, [this](const SCClanWarGetLiveInfo& answer) { OnLiveInfo(answer); });
}

void WarRounds::OnDisabled() {
  Online().clanWar.liveInfo.Remove(this);
}

void WarRounds::ShowRound(int round) {
  const ClanWarInfo* info = state.info;
  if (!info) return;
  // Any number is brought into 1 to 3, so the arrow methods can pass currentRound - 1 or + 1
  // without a check of their own.
  const int index = std::clamp(round, 1, 3);
  currentRound = index;
  // An earlier round's countdown writes to the same label, so it has to stop before another round
  // is shown.
  StopRoutine("roundStart");
  lLevelDetail->SetText(fmt::format("{} {}", Localize("title_round"), index));
  gButtonLeft->SetActive(index > 1);
  gButtonRight->SetActive(index < 3);
  // The server's numbers: a round below the first is before it, and a boss below the first is none.
  const int boss = index <= std::ssize(info->bosses) ? std::max(info->bosses[index - 1], 0) : 0;
  const int current = std::max(info->round, 0);
  // A round above the state's current one has yet to begin. With the current round at 0 this holds
  // for all three.
  if (current < index) {
    gNextRound->SetActive(true);
    gRankTeam->SetActive(false);
    lDamageBossNextRound->SetTerm("clan_war_no_damage_yet");
    sProgressBossNextRound->SetFillAmount(1);
    ShowOnly(listBossesNextRound, boss - 1);
    // The time to the end of the running round, plus a whole day for each round in between. With
    // round 1 running and 3600 seconds left, round 2 starts in 3600 seconds and round 3 in 3600 +
    // (3 - 1 - 1) * 86400 = 90000.
    const int64_t wait =
        WarSeconds(info->SecondsLeft(info->timeToEndRound)) + (index - 1 - current) * kDaySeconds;
    lRoundStartValue->SetText(WarCountdown(wait));
    // On the clock of the day's end beside it, so that the two show the same second.
    if (wait >= 1)
      StartRoutine("roundStart", CountDownLabel(lRoundStartValue, wait, WarCountdown, WarCountdown(0)));
  } else {
    gRankTeam->SetActive(true);
    gNextRound->SetActive(false);
    ShowOnly(listBosses, boss - 1);
    // A round that is over shows its boss and health bar half transparent.
    const Color tint = index == info->round ? kWhite : kFaded;
    if (boss >= 1 && boss <= std::ssize(listBosses)) listBosses[boss - 1]->SetColor(tint);
    sProgressBoss->SetColor(tint);
    for (int i = 0; i < std::ssize(listName); ++i) {
      const bool has = i < std::ssize(info->clanWarTeamInfos);
      // The name's parent is switched, so that the whole row disappears when there are fewer clans
      // than rows.
      listName[i]->object->Parent()->SetActive(has);
      if (!has) continue;
      const ClanWarTeamInfo& team = info->clanWarTeamInfos[i];
      if (i < std::ssize(listAvatar))
        listAvatar[i]->SetForeignSprite(ClanInfo::AvatarSprite(team.avatar), ClanInfo::AvatarSprite(0));
      listName[i]->SetForeignText(team.clanName);
      if (i < std::ssize(listDamage))
        listDamage[i]->SetText(GameContext::FormatNumber(
            index <= std::ssize(team.bossDamages) ? team.bossDamages[index - 1] : 0));
      if (i < std::ssize(listPoints)) {
        // Joined with slashes and none in front: the points 3 and 2 give "3/2", and a clan without
        // points gets an empty text.
        std::string points;
        for (const int p : team.points)
          points += (points.empty() ? "" : "/") + std::to_string(p);
        listPoints[i]->SetText(points);
      }
    }
  }
  // Health or damage that the state does not list for this round counts as 0.
  const int64_t hp = index <= std::ssize(info->listBossHps) ? info->listBossHps[index - 1] : 0;
  const int64_t damage = index <= std::ssize(info->listBossDamage) ? info->listBossDamage[index - 1] : 0;
  ShowBossBar(BossHealth::Of(hp, damage));
}

void WarRounds::ShowBossBar(const BossHealth& boss) {
  lDamageBoss->SetText(boss.Text());
  sProgressBoss->SetFillAmount(boss.Fill());
}

// The answer's handler has written the clans' damages into the state. One of another round or week than the
// state's, which the day shows, shows nothing until the state catches up.
void WarRounds::OnLiveInfo(const SCClanWarGetLiveInfo& answer) {
  // Take comes first and renews the held state, so the clan buttons and the arrows work from the
  // newer one afterwards. If the player has turned to a round that is not running, the figures
  // shown are left alone.
  if (!state.Take() || state.info->phase != 2 || currentRound != state.info->round) return;
  if (!answer.IsOfRound(*state.info)) return;
  // The boss's totals come from the answer itself, the clans' damages below from the state.
  ShowBossBar(BossHealth::Of(answer.totalBossHp, answer.totalBossDamage));
  const ClanWarInfo& info = *state.info;
  for (int i = 0; i < std::ssize(listDamage) && i < std::ssize(info.clanWarTeamInfos); ++i) {
    const ClanWarTeamInfo& team = info.clanWarTeamInfos[i];
    listDamage[i]->SetText(GameContext::FormatNumber(
        currentRound <= std::ssize(team.bossDamages) ? team.bossDamages[currentRound - 1] : 0));
  }
}

void WarRounds::AskClan(int index) {
  const ClanWarInfo* info = state.info;
  // Index counts from zero. A button for a clan that the state does not list, or one pressed
  // before there is a state, does nothing.
  if (!info || index >= std::ssize(info->clanWarTeamInfos)) return;
  GetComponent<ClanWarClanCard>()->Ask({.clanId = info->clanWarTeamInfos[index].clanId,
                                        .seasonId = info->seasonId,
                                        .weekId = info->weekId,
                                        .weekIndex = info->weekIndex,
                                        .weekFightId = info->weekFightId,
                                        .teamId = 0});
}

// ---- The live log.

void WarLog::Describe(Schema<WarLog>& s) {
  s.Base<Component>().Fields(FIELD(gLog).Required(), FIELD(listLog).Required(),
                             FIELD(listLogLabel).Required());
}
REGISTER_COMPONENT(WarLog);

void WarLog::OnEnabled() {
  const ClanWarInfo* info = CachedClanWarInfo();
  const bool isWarDay = info && info->phase == 2;
  gLog->SetActive(isWarDay);
  if (!isWarDay) return;
  // The lines stay hidden until the first answer fills them, so texts from an earlier showing do
  // not appear.
  for (const Ref<Object>& line : listLog)
    line->SetActive(false);
  Online().clanWar.liveInfo.Add(this, [this](const SCClanWarGetLiveInfo& answer) { OnLiveInfo(answer); });
}

void WarLog::OnDisabled() {
  Online().clanWar.liveInfo.Remove(this);
}

void WarLog::OnLiveInfo(const SCClanWarGetLiveInfo& answer) {
  const ClanWarInfo* info = CachedClanWarInfo();
  // Unlike WarRounds this part holds no state and looks at the cached one for each answer. With
  // none cached the round cannot be compared, and the answer is let through.
  if (info && !answer.IsOfRound(*info)) return;
  for (const Ref<Object>& line : listLog)
    line->SetActive(false);
  // The lines are already hidden here, so an answer without logs, or with more than three, leaves
  // them all empty.
  if (!answer.logs || answer.logs->size() > kLogLines) return;
  for (int i = 0; i < std::ssize(*answer.logs) && i < std::ssize(listLogLabel); ++i) {
    const ClanWarDayMemberLog& log = (*answer.logs)[i];
    const std::string_view colour = log.clanId == Online().clan.clanId ? "[fff600]" : "[ffffff]";
    // The colour marks interlock with those around the name: the name closes its own colour and
    // opens 4dc4bd for the term's words, the value closes that, stands in the label's own colour
    // and opens it again, and the "[-]" at the very end closes the last. Changing one of them
    // means changing its partner.
    const std::string value = fmt::format("[-] {}[4dc4bd]", GameContext::FormatNumber(log.damage));
    listLog[i]->SetActive(true);
    // The term's spaces are in its markup, as in the log popup's lines; a long name does not push the damage
    // out.
    listLogLabel[i]->SetTextWithName(log.name, [&](const std::string& name) {
      const std::string who = fmt::format("{}{}[-] [4dc4bd]", colour, name);
      return Localize("msg_has_deal", {{"name", who}, {"value", value}}) + "[-]";
    });
  }
}

}  // namespace korvane
