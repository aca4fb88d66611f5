#include "social/clan_war/content_war.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/countdown_label.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/time/countdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/clan_war/clan_war_tables.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/clan_war_messages.h"
#include "online/protocol/events.h"
#include "online/protocol/season_claim_messages.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "social/clan_war/day_view.h"

namespace korvane {
namespace {

constexpr int64_t kDaySeconds = 86400;
constexpr float kBackLockSeconds = 0.38f;

}  // namespace

USES_ASSETS("term", "day", "days");

std::string WarCountdown(int64_t seconds) {
  return CountdownLabel::HoursText(TimeSpan::FromSeconds(seconds));
}

std::string WarDaysText(int64_t seconds) {
  const int64_t days = seconds / kDaySeconds;
  return fmt::format("{} {}", days, Localize(days > 1 ? "days" : "day"));
}

int WarSeconds(int64_t seconds) {
  return static_cast<int>(
      std::clamp<int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

Routine CountDownLabel(Ref<Label> label, int64_t remaining, std::function<std::string(int64_t)> show,
                       std::string finalText) {
  co_await CountDown(remaining, [&](int64_t left) {
    if (label) label->SetText(show(left));
  });
  if (label) label->SetText(finalText);
}

void ShowTierStars(const std::vector<Ref<Object>>& stars, std::string_view tier) {
  const std::array<bool, 3> lit = ClanWarTables::TierStars(tier);
  for (int i = 0; i < std::ssize(stars) && i < 3; ++i)
    stars[i]->SetActive(lit[i]);
}

// ---- The tab.

void ContentWar::Describe(Schema<ContentWar>& s) {
  s.Base<Component>().Fields(FIELD(intro).Required(), FIELD(dayCollection).Required(),
                             FIELD(dayCollectionScript).Required(), FIELD(lDontHaveClan).Required(),
                             FIELD(lNotLoaded).Required());
  s.Operations(OP(ShowIntro), OP(ShowDayCollection), OP(ShowInfo), OP(ButtonShowReward),
               OP(ButtonShowHistory), OP(ButtonShowLeaderBoard), OP(AskAgainIfMissing));
}
REGISTER_COMPONENT(ContentWar);

void ContentWar::OnEnabled() {
  backKey = BackKey(kBackLockSeconds);
  intro->SetActive(false);
  dayCollection->SetActive(false);
  ShowNoClanNotice();
  Online().clanWar.info.Add(this, [this](const SCClanWarInfo&) { OnClanWarInfo(); });
  // A clan lost while the tab shows, as by a kick, takes its war with it; one gained, as by a join that its
  // leader lets in, brings its own, which is asked for.
  Online().clan.myClan.Add(this, [this](const SCMyClan&) {
    if (Online().clan.TypeMemberClan != CachePvp::HAS_NO_CLAN) {
      if (!lDontHaveClan->IsActiveSelf()) return;
      ShowNoClanNotice();
      return AskState();
    }
    waiting.Stop();
    intro->SetActive(false);
    dayCollection->SetActive(false);
    ShowNoClanNotice();
  });
  // Until the server answers, the tab shows the last state that it sent; a failure or a lost connection says
  // so, and why, and the state is asked for again once the game is back.
  dayCollectionScript->HideOldFigures();
  Online().account.session.connectionChanged.Add(this, [this] {
    if (!NetManager::Instance().IsOnline())
      dayCollectionScript->ShowOldFigures({.kind = ActionFailure::Kind::Offline});
  });
  // A sign-in to another account, as from the war's member lists, moves the tab to that account's war, which
  // may be another clan's.
  relogin.Reset();
  Online().account.changed.Add(this, [this] {
    const bool isOtherAccount = relogin.Came();
    if (NetManager::Instance().IsOnline() && (isOtherAccount || dayCollectionScript->ShowsOldFigures()))
      AskState();
  });
  AskState();
}

// A war of which the server has told nothing yet says why in its place, since no old figures stand there.
void ContentWar::AskState() {
  if (Online::IsWaiting(Events::CLAN_WAR_INFO)) return;
  missing = false;
  lNotLoaded->object->SetActive(false);
  Online::Act(this, CSClanWarInfo{}, {.failed = [this](const ActionFailure& failure) {
                RefreshInfo();
                dayCollectionScript->ShowOldFigures(failure);
                if (CachedClanWarInfo() || failure.kind == ActionFailure::Kind::Refused) return;
                missing = true;
                ShowListMissingLabel(*lNotLoaded, failure.kind);
              }});
}

void ContentWar::AskAgainIfMissing() {
  if (missing) AskState();
}

void ContentWar::OnDisabled() {
  Online().clanWar.info.Remove(this);
  Online().clan.myClan.Remove(this);
  Online().account.session.connectionChanged.Remove(this);
  Online().account.changed.Remove(this);
  waiting.Stop();
}

void ContentWar::ShowNoClanNotice() {
  lDontHaveClan->SetActive(Online().clan.TypeMemberClan == CachePvp::HAS_NO_CLAN);
}

void ContentWar::OnClanWarInfo() {
  missing = false;
  lNotLoaded->object->SetActive(false);
  dayCollectionScript->HideOldFigures();
  ShowNoClanNotice();
  StartRoutine(RefreshNextFrame());
}

void ContentWar::RefreshInfo() {
  const ClanWarInfo* info = CachedClanWarInfo();
  if (!info) return;
  const bool showsIntro = info->timeToNextWar > 0 || !info->teamJoined || info->seasonReward ||
                          (info->timeToNextWar == 0 && !info->memberJoined);
  if (showsIntro) {
    ShowIntro();
    if (info->timeToNextWar >= 1) {
      waiting.Stop();
      waiting = StartRoutine(WaitToStart(info->SecondsLeft(info->timeToNextWar)));
    }
  } else {
    // The day's view draws the war as it stood when it showed: a state that came since, as after a login or
    // at the round's end, is drawn in its place, as is one drawn for the account left before a sign-in to
    // another.
    const std::string& account = Online().account.loggedInAs;
    const std::shared_ptr<const SCClanWarInfo> state = Online().clanWar.clanwarInfo;
    const bool isOtherAccount = std::exchange(drawnFor, account) != account;
    const bool isNewState = std::exchange(drawnState, state) != state;
    const bool wasShown = dayCollection->IsActiveSelf();
    ShowDayCollection();
    if (wasShown && (isOtherAccount || isNewState)) dayCollectionScript->Redraw();
    waiting.Stop();
    waiting = StartRoutine(WaitToStart(info->SecondsLeft(info->timeToEndRound)));
  }
}

Routine ContentWar::RefreshNextFrame() {
  co_await NextFrame();
  RefreshInfo();
}

// On the clock of the labels that count it down, which counts the time in which no frames ran: by frames
// alone, the war was asked for again only long after the labels had reached their end.
Routine ContentWar::WaitToStart(int64_t seconds) {
  Countdown left;
  left.Start(seconds);
  while (left.SecondsLeft() > 0)
    co_await NextFrame();
  // Asked by the clock, which no tap waits for: a failure leaves the war as it stands.
  Online::Act(this, CSClanWarInfo{}, {});
}

void ContentWar::ShowIntro() {
  dayCollection->SetActive(false);
  intro->SetActive(true);
}

void ContentWar::ShowDayCollection() {
  intro->SetActive(false);
  dayCollection->SetActive(true);
}

void ContentWar::ShowInfo() {
  PopupManager::ShowRuleClanWarPopup();
}

void ContentWar::ButtonShowReward() {
  PopupManager::ShowRewardInfoClanWarPopup();
}

void ContentWar::ButtonShowHistory() {
  PopupManager::ShowHistoryClanWarPopup();
}

void ContentWar::ButtonShowLeaderBoard() {
  PopupManager::ShowLeaderboardClanWarPopup();
}

void ContentWar::OnFrame() {
  using Popups = PopupManager;
  using ScenePopups = PopupManagerOrlen;
  if (!backKey.Accept()) return;
  backKey.Walk({
      {[] {
        return Popups::IsClaimPopupActive() || Popups::IsHistoryClanWarPopupActive() ||
               Popups::IsLeaderboardClanWarActive();
      }},
      {ScenePopups::IsActiveShopPopup, ScenePopups::StepBackInShop},
      {Popups::IsVideoRewardPopupActive, Popups::HideVideoRewardPopup},
      {Popups::IsSpecialVideoRewardPopupActive, Popups::HideSpecialVideoRewardPopup},
      {Popups::IsResultWeekPopupActive, Popups::HideResultWeekPopup},
      {Popups::IsRuleClanWarPopupActive, Popups::HideRuleClanWarPopup},
      {Popups::IsRewardInfoClanWarPopupActive,
       [] {
         Log::Error("PopupManager.Instance.HideRewardInfoClanWarPopup();");
         Popups::HideRewardInfoClanWarPopup();
       }},
      {[this] { return intro->IsActiveInScene(); }, Popups::HideClanPopup},
      {[this] { return dayCollection->IsActiveInScene(); }, [this] { dayCollectionScript->ButtonBack(); }},
  });
}

}  // namespace korvane
