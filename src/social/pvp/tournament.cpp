/*
 * Runs the tournament lobby, its track of win rewards and the popup that sells tickets, all drawn
 * from one cached answer of the server. The lobby asks for the standing as it shows, when a
 * countdown ends and after certain refusals; the answer lands in the cache, is announced through
 * megaInfo, and then redraws the figures and restarts the countdowns. The steps and the ticket
 * popup read the same cache and send their own requests. Successes come back through shared events
 * and not through a request's own callbacks, so what is subscribed on enabling has to be removed
 * on disabling. Starting a match sets the search's picks and a flag, then loads the PvP scene.
 */
#include "social/pvp/tournament.h"

#include <fmt/core.h>

#include <algorithm>

#include "app/loading_scene_manager.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/count_badge.h"
#include "app/widgets/countdown_label.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/scene_names.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/scene/timers.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "engine/text/utf8.h"
#include "engine/time/countdown.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/player/device_animations.h"
#include "game/player/ships/aircraft_animations.h"
#include "meta/catalog/hangar_value.h"
#include "meta/catalog/korvane_mail.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"
#include "online/protocol/live_score_messages.h"
#include "online/protocol/match_messages.h"
#include "online/protocol/service_messages.h"
#include "online/protocol/tournament_messages.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

USES_ASSETS("term", "start", "open_in", "end_in", "msg_tourmanet_not_start_yet",
            "notifi_pvp_disconnect_server", "msg_win_battle_first", "msg_unlock_bonus_reward_first",
            "notifi_claimed_reward", "msg_buy_ticket", "msg_please_wait_from_server",
            "msg_buy_ticket_success", "tournament_none_open");
USES_ASSETS("sprite", PopupTournament::SPRITE_WINGMAN_NOT_CHOSEN, PopupTournament::SPRITE_WING_NOT_CHOSEN,
            PopupTournament::BULLET, PopupTournament::RADIO_RED, PopupTournament::RADIO_BLACK,
            ItemGloryPoint::WINSTREAK_DEACTIVE, ItemGloryPoint::WINSTREAK_ACTIVE,
            ItemGloryPoint::GLORY_DEACTIVE, ItemGloryPoint::GLORY_ACTIVE, "hangar_drone_8-9");

constexpr int kShipSortingOrder = 341;
// The distance between two steps of the track: the step at index 3 stands at x = 345.
constexpr float kStep = 115;
constexpr float kToastSeconds = 1.5f;
constexpr float kToastDelay = 0.1f;
constexpr float kSceneLoadedDelay = 0.1f;
constexpr float kCloseDelay = 0.1f;
// Goes into the label markup as "[be3439]...[-]", so it is bare hex digits without a leading sign.
constexpr char kTimeColour[] = "be3439";
// The server refuses with it as well when the tournament has ended as before it opens.
constexpr RefusalText kPurchaseRefusals[] = {
    {SCMegaTournamentUnlockBonus::TOURNAMENT_WAS_END, "tournament_none_open"}};
// Serves claims and unlocks alike, since both can meet the tournament's end.
constexpr RefusalText kClaimRefusals[] = {
    {SCMegaTournamentUnlockBonus::TOURNAMENT_WAS_END, "tournament_none_open"},
    {SCMegaTournamentClaim::TOURNAMENT_REWARD_RECEIVED, "notifi_claimed_reward"}};

void Toast(const std::string& text, bool success = false) {
  PopupManagerOrlen::ShowTextNotifiToast(text, success, kToastSeconds, kToastDelay);
}

// Null until an answer with a standing is cached. The pointer reaches into the cached answer,
// which a later one may replace, so callers fetch it anew in each call and do not keep it.
const MegaTournamentInfo* Standing() {
  const std::shared_ptr<SCMegaTournamentInfo>& cached = Online().tournament.megaTournamentInfo;
  return cached && cached->info ? &*cached->info : nullptr;
}

void SetVisible(const Ref<Object>& object, bool on) {
  if (object) object->SetActive(on);
}

bool IsShown(const Ref<Object>& object) {
  return object && object->IsActiveInScene();
}

// Both ends count, and the test relies on the four box keys being consecutive.
bool IsCardBox(int key) {
  return key >= KorvaneMail::ITEM_BOX_CARD1 && key <= KorvaneMail::ITEM_BOX_CARD4;
}

// A card box shows its icon alone: its amount is blanked, and not left, because a reused step may
// still carry the number of another reward.
void ShowReward(Image& icon, Label& amount, const MegaTournamentItem& item) {
  icon.SetSprite(KorvaneMail::GetSpriteName(item.key, item.value).Sprite());
  amount.SetText(IsCardBox(item.key) ? "" : GameContext::FormatNumber(item.value));
}

// The first lights turn red, one per loss, and the rest black: with three lights and two losses,
// red, red, black. Losses beyond the number of lights change nothing more.
void ShowLosses(const std::vector<Ref<Image>>& lights, int losses) {
  for (size_t at = 0; at < lights.size(); ++at)
    lights[at]->SetSprite(static_cast<int>(at) < losses ? PopupTournament::RADIO_RED
                                                        : PopupTournament::RADIO_BLACK);
}

}  // namespace

// A refusal that says that no tournament is open, or that a step that the lobby offers is not reached or
// claimed already (on another device), tells of a change that the lobby missed: it asks anew, and its answer
// redraws the track.
void AskLobby() {
  // A lobby that is closed or hidden is not asked, since it asks for itself whenever it is
  // enabled.
  const Ref<Object> lobby = PopupManager::Find(PopupManager::POPUP_TOURNAMENT);
  if (lobby && lobby->IsActiveInScene()) lobby->GetComponent<PopupTournament>()->AskStanding();
}

void AskLobbyIfChanged(const ActionFailure& failure) {
  const bool isMissed = failure.status == SCMegaTournamentInfo::TOURNAMENT_WAS_END ||
                        failure.status == SCMegaTournamentClaim::TOURNAMENT_REWARD_NOT_EXIST ||
                        failure.status == SCMegaTournamentClaim::TOURNAMENT_REWARD_RECEIVED;
  // The status has a meaning here just for a refusal, so a timeout or a lost connection does not
  // send the lobby to ask.
  if (failure.kind == ActionFailure::Kind::Refused && isMissed) AskLobby();
}

void ShowClaimFailure(const ActionFailure& failure) {
  // The game's rules word a step not reached so, in every language.
  if (failure.kind == ActionFailure::Kind::Refused &&
      failure.status == SCMegaTournamentClaim::TOURNAMENT_REWARD_NOT_EXIST)
    Toast("reward not exists");
  else
    ShowFailure(failure, kClaimRefusals, RefusalTime::Held);
  // Runs after either message, because a step not reached is also one of the statuses that make
  // the lobby ask again.
  AskLobbyIfChanged(failure);
}

// Besides the tournament's end, the unlock is refused only in words, for a track unlocked or gems spent on
// another device: any refusal tells of a change that the lobby missed.
void ShowUnlockFailure(const ActionFailure& failure) {
  ShowFailure(failure, kClaimRefusals, RefusalTime::Held);
  if (failure.kind == ActionFailure::Kind::Refused) AskLobby();
}

std::string HoursText(int64_t seconds) {
  return CountdownLabel::HoursText(TimeSpan::FromSeconds(seconds));
}

// --- The lobby ---

void PopupTournament::Describe(Schema<PopupTournament>& s) {
  // listSpriteLosses is the one field here that may be absent: ShowLosses walks whatever lights
  // there are, so an empty list draws nothing.
  s.Base<Component>().Fields(
      FIELD(lTime).Required(), FIELD(lGainTicket).Required(), FIELD(lTimeGainTicket).Required(),
      FIELD(lStartButton).Required(), FIELD(gNotify).Required(), FIELD(gTotalBonus).Required(),
      FIELD(lTotalBonus).Required(), FIELD(aircraftAnimations).Required(), FIELD(leftWingmanIcon).Required(),
      FIELD(rightWingmanIcon).Required(), FIELD(wingSelectIcon).Required(), FIELD(wingAnimations).Required(),
      FIELD(gloryPointPrefab).Required(), FIELD(gWrapperGloryPoint).Required(), FIELD(listSpriteLosses),
      FIELD(lOldFigures).Required(), FIELD(bStartButton).Required(), FIELD(gTracks).Required());
  s.Operations(OP(bStart), OP(bSelectAircraft), OP(bSelectLeftWingman), OP(bSelectRightWingman),
               OP(bSelectWing), OP(btnBack), OP(ShowLeaderboardTournament), OP(ShowLiveScoreTournament),
               OP(bShowBonusPopup), OP(bShowFreePopup), OP(RefreshSelected), OP(RefreshInfo));
}
REGISTER_COMPONENT(PopupTournament);

// Subscribes first and asks afterwards, then draws what the cache already holds, so the lobby has
// content before the answer comes. It runs at every showing, and so resets what the last one left:
// the old-figures mark, the relogin watch, the labels and isEnd.
void PopupTournament::OnEnabled() {
  // The standing is stored before it is announced.
  Online().tournament.megaInfo.Add(this, [this](const SCMegaTournamentInfo&) {
    OnMegaTournamentInfo(Online().tournament.megaTournamentInfo);
  });
  Messages::Subscribe(this, EventName::Tournament::RefreshSelected, [this] { OnRefreshSelected(); });
  // A copy of the saved game taken meanwhile, another device's, may hold another ship chosen, which the
  // match flies.
  Online().account.session.loadedProfile.Add(this, [this] { RefreshSelected(); });
  // The count of bonus rewards that wait for the unlock goes with it.
  Online().tournament.bonusUnlocked.Add(this, [this](const SCMegaTournamentUnlockBonus&) { RefreshInfo(); });
  // A match's end that comes here is one lost with the connection, which the server tells again as the lobby
  // shows: its result screen credits it.
  Online().match.ended.Add(this, [](int) { LoadingSceneManager::LoadSceneHomeUI(SceneNames::kPvpEndGame); });
  // Until the server answers, the figures are the last ones it sent; a failure or a lost connection says so,
  // and why, and the standing is asked for again once the game is back.
  lOldFigures->object->SetActive(false);
  Online().account.session.connectionChanged.Add(this, [this] {
    // Once the mark is up, a further change of connection leaves its text alone, so the first
    // reason stays readable.
    if (NetManager::Instance().IsOnline() || lOldFigures->object->IsActiveSelf()) return;
    ShowOldFigures(*lOldFigures, {.kind = ActionFailure::Kind::Offline});
  });
  // A sign-in to another account moves the standing to that account's.
  relogin.Reset();
  Online().account.changed.Add(this, [this] {
    const bool isOtherAccount = relogin.Came();
    // An account change while online asks again in two cases: the account is another one, or the
    // figures on show are marked old. Otherwise the standing is still good.
    if (NetManager::Instance().IsOnline() && (isOtherAccount || lOldFigures->object->IsActiveSelf()))
      AskStanding();
  });
  AskStanding();
  ShowShip();
  gTotalBonus->SetActive(false);
  isEnd = false;
  lTime->SetText("");
  lGainTicket->SetAlpha(0);
  lTimeGainTicket->SetAlpha(0);
  // Has to come before ResumeTime: when none is open it stops the countdowns and writes the closed
  // text, and ResumeTime and RefreshInfo then leave that text alone because they test noneOpen
  // too.
  ShowOpen(!Online().tournament.noneOpen);
  ResumeTime();
  RefreshSelected();
  RefreshInfo();
  AfterSeconds(this, kSceneLoadedDelay,
               [] { CSSceneLoaded{.sceneIndex = CSSceneLoaded::SCENE_PVP_TOURNAMENT_MAIN}.Send(); });
}

// Mirrors OnEnabled: a handler added there needs its removal here, as the events outlive the
// lobby's showing and the handlers hold its pointer. The last answer in m and the clock in
// untilTimeRemaining stay, and the next showing resumes from them.
void PopupTournament::OnDisabled() {
  Online().tournament.megaInfo.Remove(this);
  Messages::Unsubscribe(this, EventName::Tournament::RefreshSelected);
  Online().tournament.bonusUnlocked.Remove(this);
  Online().match.ended.Remove(this);
  Online().account.session.connectionChanged.Remove(this);
  Online().account.changed.Remove(this);
  Online().account.session.loadedProfile.Remove(this);
}

// Does nothing while such a request is already waiting, so the several callers may ask freely.
// Just the failure is handled here; a success arrives through megaInfo. The tournament's end
// closes the lobby, and any other failure keeps the figures and marks them as old.
void PopupTournament::AskStanding() {
  if (Online::IsWaiting(Events::MEGA_TOURNAMENT_INFO)) return;
  Online::Act(this, CSMegaTournamentInfo{}, {.failed = [this](const ActionFailure& failure) {
                if (failure.status == SCMegaTournamentInfo::TOURNAMENT_WAS_END) return ShowOpen(false);
                ShowOldFigures(*lOldFigures, failure);
              }});
}

void PopupTournament::ShowShip() {
  aircraftAnimations->PlayAnimations(CacheGame::GetSpaceShipTournament(), ToInt(Rank::X6), kShipSortingOrder);
}

void PopupTournament::ShowWingman(Image& icon, int type, bool isPair) {
  // Type 0 means that no wingman is chosen.
  if (type == 0) return icon.SetSprite(SPRITE_WINGMAN_NOT_CHOSEN);
  if (isPair) return icon.SetSprite("hangar_drone_8-9");
  icon.SetSprite(HangarValue::WingmanIconWithBorderSpriteName(type));
}

void PopupTournament::RefreshSelected() {
  // The mark shows as long as the stored flag is 0; OnRefreshSelected sets it to 1.
  gNotify->SetActive(CachePvp::NotifyTournament() == 0);
  ShowShip();
  const int left = CacheGame::GetWingManLeftTournament();
  const int right = CacheGame::GetWingManRightTournament();
  // Wingmen 8 and 9 together form a pair, whichever side each is on, and then both icons show the
  // shared sprite. 8 with 8, or 8 with another, gets ordinary icons.
  const bool isPair = (left == 8 && right == 9) || (left == 9 && right == 8);
  ShowWingman(*leftWingmanIcon, left, isPair);
  ShowWingman(*rightWingmanIcon, right, isPair);
  const int wing = CacheGame::GetWingTournament();
  // The wing's object is switched on before its animation plays below, and with wing 0 it is
  // hidden and the method ends before there is a device to build.
  wingAnimations->object->SetActive(wing != 0);
  if (wing == 0) return wingSelectIcon->SetSprite(SPRITE_WING_NOT_CHOSEN);
  wingSelectIcon->SetSprite(BULLET);
  wingAnimations->PlayAnimations(Device(DeviceKind::Wing, wing), Rank::X);
}

void PopupTournament::OnRefreshSelected() {
  // Set before the redraw, since RefreshSelected reads the flag to decide on the mark.
  CachePvp::SetNotifyTournament(1);
  RefreshSelected();
}

// Takes over an answer and restarts everything that depends on it. The pointer must not be null,
// which holds because the answer is cached before it is announced.
void PopupTournament::OnMegaTournamentInfo(const std::shared_ptr<SCMegaTournamentInfo>& info) {
  m = info;
  // An unsuccessful or empty answer still replaces m, but the figures and the running countdowns
  // stay as they were.
  if (m->status != SCMessage::SUCCESS || !m->info) return;
  lOldFigures->object->SetActive(false);
  ShowOpen(true);
  const MegaTournamentInfo& standing = *m->info;
  // Despite its name, isEnd is true while the tournament has yet to open. With startTimeRemain
  // 3600 the lobby counts down to the opening and says "open_in"; with 0 it counts endTimeRemain
  // and says "end_in".
  isEnd = standing.startTimeRemain != 0;
  timeRemaining = CountdownLabel::ShownSeconds(isEnd ? standing.startTimeRemain : standing.endTimeRemain);
  // Keeps the same span running apart from the routine, so that ResumeTime can tell what is left
  // after the lobby was closed.
  untilTimeRemaining.Start(timeRemaining);
  // The old routine stops before a new one starts, or two would write timeRemaining and the label
  // in turn. With less than one second left none starts, and so none asks again at its end.
  countDown2Minutes.Stop();
  if (timeRemaining >= 1) countDown2Minutes = StartRoutine(CountDown2Minutes());
  timeRemainingGainTicket = CountdownLabel::ShownSeconds(standing.refillRemain);
  countDownGainTicket.Stop();
  const bool isRefilling = standing.refillRemain != 0;
  if (isRefilling && timeRemainingGainTicket >= 1) countDownGainTicket = StartRoutine(CountDownGainTicket());
  // The two labels are hidden by alpha when no ticket is refilling, which is what a refillRemain
  // of 0 says.
  lGainTicket->SetAlpha(isRefilling ? 1 : 0);
  lTimeGainTicket->SetAlpha(isRefilling ? 1 : 0);
  // The count is part of the button's own text: with 3 tickets it ends in "x3". ShowOpen puts the
  // plain term back when the lobby closes.
  lStartButton->SetText(
      fmt::format("{} x{}", Utf8Upper(Localize("start")), GameContext::FormatNumber(standing.ticket)));
  RefreshInfo();
}

// The time left that the last answer gives now: shown as it was when the lobby closed, it would stand still
// and be late by the time that the lobby was away.
void PopupTournament::ResumeTime() {
  // Without a good last answer, or with no tournament open, there is no time to resume, and the
  // label keeps what OnEnabled gave it.
  if (!m || m->status != SCMessage::SUCCESS || !m->info || Online().tournament.noneOpen) return;
  // Worked out again because OnEnabled has just reset it to false, which would word an opening as
  // an end.
  isEnd = m->info->startTimeRemain != 0;
  // An answer that left 600 seconds, seen again 100 seconds later, resumes at 500. A span that ran
  // out while the lobby was away gives 0, and then no routine starts.
  timeRemaining = std::max<int64_t>(untilTimeRemaining.SecondsLeft(), 0);
  countDown2Minutes.Stop();
  if (timeRemaining >= 1) countDown2Minutes = StartRoutine(CountDown2Minutes());
}

// Closed is what the server said, so the figures are not old, and no tickets are counted for a match that
// cannot start, nor bonus steps for an unlock that would be refused.
void PopupTournament::ShowOpen(bool open) {
  // Opening restores the track and the button alone; the callers redraw the texts and times.
  // Closing also clears those, as no answer with figures follows it.
  gTracks->SetActive(open);
  bStartButton->SetInteractable(open);
  if (open) return;
  lOldFigures->object->SetActive(false);
  gTotalBonus->SetActive(false);
  lStartButton->SetTerm("start");
  // Both routines must stop here: a running one would write over the closed text and ask for the
  // standing at its end.
  countDown2Minutes.Stop();
  countDownGainTicket.Stop();
  lTime->SetTerm("tournament_none_open");
  lGainTicket->SetAlpha(0);
  lTimeGainTicket->SetAlpha(0);
}

void PopupTournament::ShowTime() {
  const std::string time = fmt::format("[{}]{}[-]", kTimeColour, HoursText(timeRemaining));
  lTime->SetText(Localize(isEnd ? "open_in" : "end_in", {{"time", time}}));
}

// Once the time that it counts to has come, the tournament has opened or closed: the standing is asked again.
Routine PopupTournament::CountDown2Minutes() {
  // Each tick stores what is left as well as drawing it, because bStart and RefreshInfo read
  // timeRemaining between ticks.
  co_await CountDown(timeRemaining, [this](int64_t left) {
    timeRemaining = left;
    ShowTime();
  });
  co_await RealSeconds(1);
  // A successful answer comes back to OnMegaTournamentInfo, which starts the next countdown, so
  // the lobby passes from "open_in" to "end_in" without being reopened.
  AskStanding();
}

// Writes the refill label's text; OnMegaTournamentInfo just makes it visible. The question at its
// end brings the new ticket count.
Routine PopupTournament::CountDownGainTicket() {
  co_await CountDown(timeRemainingGainTicket, [this](int64_t left) {
    timeRemainingGainTicket = left;
    lTimeGainTicket->SetText(fmt::format("[{}]{}[-]", kTimeColour, HoursText(left)));
  });
  co_await RealSeconds(1);
  AskStanding();
}

// Redraws everything that the cached standing decides, and can be called at any time: without a
// standing it puts the lights to black and leaves the track as it is.
void PopupTournament::RefreshInfo() {
  if (m && !Online().tournament.noneOpen) ShowTime();
  const MegaTournamentInfo* standing = Standing();
  ShowLosses(listSpriteLosses, standing ? standing->lose : 0);
  if (!standing) return;
  // Counts the steps listed in the standing that carry a bonus, while the bonus row is locked.
  // Three listed steps of which two have a bonus give 2; once unlocked, the count is 0 and the
  // badge goes.
  const int waiting = standing->unlocked
                          ? 0
                          : static_cast<int>(std::ranges::count_if(
                                standing->rewards, [](const auto& step) { return step.bonus.has_value(); }));
  // The track is hidden while no tournament is open, so testing it keeps a redraw from bringing
  // back the badge that ShowOpen hid.
  gTotalBonus->SetActive(waiting > 0 && gTracks->IsActiveSelf());
  ShowBadgeCount(lTotalBonus, waiting);

  // Steps are reused by index and never destroyed: all are hidden, then as many as the
  // configuration has are shown again. With ten children and seven steps, the last three stay
  // hidden; with fewer children than steps, the missing ones are created.
  for (const Ref<Object>& child : gWrapperGloryPoint->Children())
    child->SetActive(false);
  // The cached answer is known to exist here, since Standing() found one above.
  const std::vector<MegaTournamentReward>& steps = Online().tournament.megaTournamentInfo->configRewards;
  for (size_t at = 0; at < steps.size(); ++at) {
    const Ref<Object> point = static_cast<int>(at) < gWrapperGloryPoint->ChildCount()
                                  ? gWrapperGloryPoint->Child(static_cast<int>(at))
                                  : Instantiate(gloryPointPrefab, gWrapperGloryPoint);
    point->name = fmt::format("item{}", at);
    point->SetActive(true);
    point->SetLocalPosition2D({kStep * static_cast<float>(at), 0});
    point->SetLocalScale({1, 1, 1});
    const Ref<ItemGloryPoint> item = point->GetComponent<ItemGloryPoint>();
    // The top goes first: SetDataTop stores m_win, which SetDataBottom reads to judge the free
    // reward. Swapped, a reused step would be judged by its former number of wins.
    item->SetDataTop(steps[at].win, steps[at].bonus);
    item->SetDataBottom(steps[at].win, steps[at].free);
  }
}

// The tickets are read from the cached standing, which is what the test above it checks. Its time until the
// opening is the lobby's countdown, which goes on from the answer: past it, the server takes the search.
void PopupTournament::bStart() {
  const MegaTournamentInfo* standing = Standing();
  // startTimeRemain is fixed at the time of the answer, while timeRemaining runs. If the answer
  // said 30 seconds, then half a minute later the first is still 30 but the second is 0, and the
  // start goes through.
  const bool opensLater = standing && standing->startTimeRemain > 0 && timeRemaining > 0;
  if (!standing || opensLater) return Toast(Localize("msg_tourmanet_not_start_yet"));
  if (standing->ticket <= 0) return PopupManager::ShowBuyTicketPopup();
  SornCacheGame::SetBettingAmountPvP(0);
  Online::Picks().typePVP = CSFindOpponent::TYPE_MEGA;
  // Has to be set before the scene loads: the PvP scene's hub reads it as it is created, and shows
  // the search in place of the home screen.
  PopupManager::Instance()->goToTournament = true;
  LoadingSceneManager::LoadSceneHomeUI(SceneNames::kPvpMain);
}

void PopupTournament::bSelectAircraft() {
  PopupManager::ShowSelectAircraftPopup();
}
// The flag tells the wingman popup the side: false is the left one, true the right.
void PopupTournament::bSelectLeftWingman() {
  PopupManager::ShowSelectWingmanPopup(false);
}
void PopupTournament::bSelectRightWingman() {
  PopupManager::ShowSelectWingmanPopup(true);
}
void PopupTournament::bSelectWing() {
  PopupManager::ShowSelectWingPopup();
}
void PopupTournament::btnBack() {
  PopupManager::HideTournamentPopup();
}

void PopupTournament::ShowLeaderboardTournament() {
  if (!NetManager::Instance().IsOnline())
    return PopupManager::ShowToast(Localize("notifi_pvp_disconnect_server"));
  // The server's version settings decide: if ranking is allowed the board opens, and otherwise the
  // update popup does, told whether ranking is under maintenance.
  const SCVersionConfig config = CachePvp::sCVersionConfig();
  if (config.canRank) return PopupManager::ShowRanking(true, false);
  PopupManager::ShowForceUpdatePopup(config.isMaintainRank);
}

void PopupTournament::ShowLiveScoreTournament() {
  Online::Picks().LoadLiveScore = CSLiveScoreJoin::TYPE_MEGA;
  PopupManager::ShowLiveScorePopup();
}

void PopupTournament::bShowBonusPopup() {
  if (!NetManager::Instance().IsOnline())
    return PopupManager::ShowToast(Localize("notifi_pvp_disconnect_server"));
  // The same popup serves both rows: true opens it for the bonus rewards, false for the free ones.
  PopupManager::ShowBonusRewardPopup(true);
}

void PopupTournament::bShowFreePopup() {
  if (!NetManager::Instance().IsOnline())
    return PopupManager::ShowToast(Localize("notifi_pvp_disconnect_server"));
  PopupManager::ShowBonusRewardPopup(false);
}

// --- A step of the track ---

void ItemGloryPoint::Describe(Schema<ItemGloryPoint>& s) {
  s.Base<Component>().Fields(
      FIELD(sNumberBackground).Required(), FIELD(sBackground).Required(), FIELD(lTextNumber).Required(),
      FIELD(buttonTop).Required(), FIELD(sRewardTop).Required(), FIELD(lRewardTop).Required(),
      FIELD(gLockTop).Required(), FIELD(gConfirmTop).Required(), FIELD(gFadeTop).Required(),
      FIELD(buttonBottom).Required(), FIELD(sRewardBottom).Required(), FIELD(lRewardBottom).Required(),
      FIELD(gLockBottom).Required(), FIELD(gConfirmBottom).Required(), FIELD(gFadeBottom).Required());
  s.Operations(OP(ButtonTop), OP(ButtonBottom));
}
REGISTER_COMPONENT(ItemGloryPoint);

void ItemGloryPoint::OnEnabled() {
  Online().tournament.megaClaimed.Add(this, [this](const SCMegaTournamentClaim& answer) {
    // Every enabled step hears every claim's answer and picks out its own by the number of wins.
    // An answer with key 5 and bonus set marks the top reward of the step for five wins, and no
    // other.
    if (answer.status != SCMessage::SUCCESS || answer.key != m_win) return;
    SetVisible(answer.bonus ? gConfirmTop : gConfirmBottom, true);
  });
  Online().tournament.bonusUnlocked.Add(this, [this](const SCMegaTournamentUnlockBonus& answer) {
    // The unlock covers the whole bonus row, so here no key is compared and each step drops its
    // lock.
    if (answer.status == SCMessage::SUCCESS) SetVisible(gLockTop, false);
  });
}

void ItemGloryPoint::OnDisabled() {
  Online().tournament.megaClaimed.Remove(this);
  Online().tournament.bonusUnlocked.Remove(this);
}

// A step counts as passed when the server lists it among the standing's rewards; the number of
// wins is not compared.
bool ItemGloryPoint::IsPass(int win) {
  const MegaTournamentInfo* standing = Standing();
  return standing &&
         std::ranges::any_of(standing->rewards, [win](const auto& step) { return step.win == win; });
}

bool ItemGloryPoint::IsGotReward(int win, bool top) {
  const MegaTournamentInfo* standing = Standing();
  // The two rows are claimed separately, so one step can have its free reward taken and its bonus
  // still waiting.
  return standing && std::ranges::any_of(standing->rewards, [win, top](const auto& step) {
           return step.win == win && (top ? step.bonusRewarded : step.rewarded);
         });
}

// Draws the step's number and background as well as its bonus reward. The background follows the
// number of wins, whereas the fade over the reward follows the server's list through IsPass.
void ItemGloryPoint::SetDataTop(int win, const std::optional<MegaTournamentItem>& bonus) {
  item_top = bonus;
  m_win = win;
  const MegaTournamentInfo* standing = Standing();
  const bool isReached = standing && standing->win >= win;
  sNumberBackground->SetSprite(isReached ? WINSTREAK_ACTIVE : WINSTREAK_DEACTIVE);
  sBackground->SetSprite(isReached ? GLORY_ACTIVE : GLORY_DEACTIVE);
  lTextNumber->SetNumber(win);
  buttonTop->SetActive(bonus.has_value());
  // A step without a bonus hides the whole top button, so the marks on it need no update.
  if (!bonus) return;
  ShowReward(*sRewardTop, *lRewardTop, *bonus);
  if (!standing) {
    SetVisible(gFadeTop, true);
    SetVisible(gLockTop, true);
    SetVisible(gConfirmTop, false);
    return;
  }
  SetVisible(gFadeTop, !IsPass(win));
  SetVisible(gLockTop, !standing->unlocked);
  // Tested with the unlock too, so that the lock and the claimed mark never show together.
  SetVisible(gConfirmTop, standing->unlocked && IsGotReward(win, true));
}

void ItemGloryPoint::SetDataBottom(int win, const std::optional<MegaTournamentItem>& free) {
  item_bottom = free;
  buttonBottom->SetActive(free.has_value());
  if (!free) return;
  ShowReward(*sRewardBottom, *lRewardBottom, *free);
  // The free row needs no unlock, so its lock is always hidden.
  SetVisible(gLockBottom, false);
  const bool hasStanding = Standing() != nullptr;
  SetVisible(gFadeBottom, !hasStanding || !IsPass(m_win));
  SetVisible(gConfirmBottom, hasStanding && IsGotReward(m_win, false));
}

void ItemGloryPoint::ButtonTop() {
  Press(true);
}
void ItemGloryPoint::ButtonBottom() {
  Press(false);
}

// Says why a reward cannot be taken yet, or asks for it.
void ItemGloryPoint::Press(bool top) {
  // The tests go from the outermost obstacle inwards: not reached, then locked, then already
  // claimed. They read the marks on show, so the message agrees with what the player sees.
  const MegaTournamentInfo* standing = Standing();
  if (IsShown(top ? gFadeTop : gFadeBottom)) {
    if (!standing) return Toast(Localize("msg_tourmanet_not_start_yet"));
    // The wins suffice but the reward is still faded, as the standing does not list the step.
    // Being told to win that battle first would be untrue, so the press stays silent.
    if (standing->win >= m_win) return;
    return Toast(Localize("msg_win_battle_first", {{"battle", m_win}}));
  }
  if (top && IsShown(gLockTop)) return Toast(Localize("msg_unlock_bonus_reward_first"));
  if (IsShown(top ? gConfirmTop : gConfirmBottom)) return Toast(Localize("notifi_claimed_reward"));
  // Just the failure is handled here: a successful claim reaches the step through megaClaimed,
  // which OnEnabled listens to.
  Online::Act(this, CSMegaTournamentClaim{.key = m_win, .bonus = top}, {.failed = ShowClaimFailure});
}

// --- Buying tickets ---

void PopupBuyTicket::Describe(Schema<PopupBuyTicket>& s) {
  s.Base<Component>().Fields(FIELD(lBuy1Ticket).Required(), FIELD(lBuy1TicketValue).Required(),
                             FIELD(lBuy5Ticket).Required(), FIELD(lBuy5TicketValue).Required(),
                             FIELD(panelLoading).Required());
  s.Operations(OP(PressButtonBuy1Ticket), OP(PressButtonBuy5Ticket), OP(bBack));
}
REGISTER_COMPONENT(PopupBuyTicket);

void PopupBuyTicket::OnEnabled() {
  Online().tournament.megaInfo.Add(this, [this](const SCMegaTournamentInfo&) {
    const std::shared_ptr<SCMegaTournamentInfo>& cached = Online().tournament.megaTournamentInfo;
    // The standing also arrives for ordinary refreshes while the popup is open; ticketBought tells
    // the answer to a purchase from those, and without it the popup would close by itself.
    if (!cached || !cached->ticketBought) return;
    Toast(Localize("msg_buy_ticket_success"), true);
    AfterSeconds(this, kCloseDelay, [] { PopupManager::HideBuyTicketPopup(); });
  });
  const auto showWait = [this] {
    panelLoading->SetActive(Online::IsWaiting(Events::MEGA_TOURNAMENT_BUY_TICKET));
  };
  Online::Waiting().Add(this, showWait);
  // Called once by hand because the popup may open while an earlier purchase still waits, and no
  // change would announce that.
  showWait();
  const std::shared_ptr<SCMegaTournamentInfo>& cached = Online().tournament.megaTournamentInfo;
  const std::vector<MegaTournamentTicket> offers =
      cached ? cached->ticketSales : std::vector<MegaTournamentTicket>{};
  const auto show = [&offers](size_t at, Label& text, Label& price) {
    // Offers go by position, the first to the upper pair of labels and the second to the other.
    // The ticket count in the text is the offer's own, whatever the fields are called, and a
    // missing offer leaves its labels blank.
    const bool has = at < offers.size();
    text.SetText(has ? Localize("msg_buy_ticket", {{"ticket", offers[at].ticket}}) : "");
    price.SetText(has ? GameContext::FormatNumber(offers[at].gem) : "");
  };
  show(0, *lBuy1Ticket, *lBuy1TicketValue);
  show(1, *lBuy5Ticket, *lBuy5TicketValue);
}

void PopupBuyTicket::OnDisabled() {
  Online().tournament.megaInfo.Remove(this);
  Online::Waiting().Remove(this);
}

void PopupBuyTicket::Buy(size_t offer) {
  const std::shared_ptr<SCMegaTournamentInfo>& cached = Online().tournament.megaTournamentInfo;
  // Checked again at the tap, since the popup can be open before any offers have come.
  if (!cached || offer >= cached->ticketSales.size()) return Toast(Localize("msg_please_wait_from_server"));
  const MegaTournamentTicket& chosen = cached->ticketSales[offer];
  // A balance equal to the price is enough: 50 gems buy an offer at 50, while 49 lead to the popup
  // for more gems.
  if (CachePvp::GetGem() < chosen.gem) return PopupManagerOrlen::ShowQuestOpenIAPPopup(ResourceType::Gem);
  // One purchase at a time: a second tap before the answer would buy twice.
  if (Online::IsWaiting(Events::MEGA_TOURNAMENT_BUY_TICKET))
    return Toast(Localize("msg_please_wait_from_server"));
  // Sends the offer's number of tickets, not its position in the list. Success comes back as a new
  // standing with ticketBought, which OnEnabled handles.
  Online::Act(this, CSMegaTournamentBuyTicket{.ticket = chosen.ticket},
              {.failed = [](const ActionFailure& failure) {
                ShowFailure(failure, kPurchaseRefusals);
                // If the refusal was the tournament's end, the lobby behind the popup asks again
                // and can close its track.
                AskLobbyIfChanged(failure);
              }});
}

void PopupBuyTicket::bBack() {
  PopupManager::HideBuyTicketPopup();
}

}  // namespace korvane
