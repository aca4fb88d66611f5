/*
 * Runs the list of modes: it shows what the server says of the tournaments and takes each tap
 * through a chain of gates. OnEnabled subscribes to the answers, draws what is already known and
 * asks for the times; OnDisabled takes those subscriptions back. The answers set the two "start"
 * flags, which RefreshPositionMenu uses to order the entries. PvP is the one mode that may also
 * wait for a yes from the server, and waitFromServer and canGoToPVP carry that wait and its result
 * between the callbacks.
 */
#include "meta/modes/popup_extra.h"

#include "app/feature_gates.h"
#include "app/loading_scene_manager.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/popups/unlock_toast.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/reward_item.h"
#include "core/save/cache_game.h"
#include "core/scene_names.h"
#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/net/network.h"
#include "engine/scene/messages.h"
#include "engine/text/utf8.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"
#include "online/protocol/events.h"
#include "online/protocol/mode_messages.h"
#include "online/protocol/notice_messages.h"
#include "online/protocol/service_messages.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

using Mode = GameContext::ModeGamePlay;

// Entries hang downwards from the top of the scroll content, so y is negative: the third one sits
// at -300 - 2 * 250 = -800.
constexpr float kFirstEntryY = -300;
constexpr float kEntryPitch = 250;
constexpr float kToastSeconds = 1.5f;
constexpr float kEndlessToastSeconds = 1.38f;

// The Normal level that must have been won.
constexpr int kPvpLevel = 6;
// Used by both the tap's gate and ShowLocked2vs2, so that the faded card and the refusal name the
// same level.
constexpr int k2vs2Level = 21;
constexpr float kLockedAlpha = 0.45f;
constexpr int kPvpLeastGold = 100;
// Fills both the offer's text and the reward handed to the popup, which keeps the promised and the
// granted amount equal.
constexpr int kVideoGold = 300;
constexpr char kWatchVideoAction[] = "21";

void ShowSceneToast(std::string_view term) {
  PopupManagerOrlen::ShowTextNotifiToast(Localize(term), /*clickSuccess=*/false, kToastSeconds);
}

// Each gate says why it is shut.
bool HasNetwork() {
  if (Network::IsReachable()) return true;
  ShowSceneToast("notifi_network_not_found");
  return false;
}

// Once in a run, a video is offered for the missing gold.
bool HasPvpStake() {
  if (CacheGame::GetTotalCoin() >= kPvpLeastGold) return true;
  // The exchange sets the flag and returns its old value: the first shortage finds false and
  // offers the video, and later ones find true and get just a toast. Either way the tap is
  // refused, and the player has to tap again once the gold is there.
  if (std::exchange(Online::Picks().isShowPopupVideo, true)) {
    PopupManager::ShowToast(Localize("notifi_pvp_more_gold"));
  } else {
    PopupManager::ShowNotifyPopup(0, kWatchVideoAction, Localize("pvp_gold_video", {{"gold", kVideoGold}}),
                                  "", 0, {{.itemIndex = RewardKey::ITEM_GOLD, .volume = kVideoGold}});
  }
  return false;
}

// Too many failed connections shut 2v2 for the rest of the server's day.
bool IsAdmittedTo2vs2() {
  // The season is needed for its server time, which decides what day it is; without it the tap is
  // refused.
  const std::shared_ptr<SCCoopPvPTournamentInfo> season = Online().tournament.coopPvPTournamentInfo;
  if (!season) {
    ShowSceneToast("notifi_pvp_disconnect_server");
    return false;
  }
  const std::string today = DateTime::FromEpochMilliseconds(season->timeServer).Format("dd-MM-yyyy");
  // The first check on a new server day clears the count of failures. This has to come before the
  // comparison below, or yesterday's failures would still shut the mode today.
  if (today != CachePvp::dateTimeStartCountDown()) {
    CachePvp::SetDateTimeStartCountDown(today);
    CachePvp::SetNumberCantConnect(0);
  }
  // The limit itself is still admitted: with countCanQuit at 3, a count of 3 passes and 4 is
  // refused.
  if (CachePvp::numberCantConnect() <= CachePvp::sCClientConfig().countCanQuit) return true;
  ShowSceneToast("msg_ban_for_1_day");
  return false;
}

// Both ways into PvP end here, the remembered yes and the fresh answer, so the name is checked in
// either case and after all the other gates.
void EnterPvp() {
  if (Gate::HasName("pvp")) LoadingSceneManager::LoadSceneHomeUI(SceneNames::kPvpMain);
}

// The modes show the tournaments' times when they come; no tap waits for them, so a failure says nothing.
void GetTournamentInfo(Owner owner) {
  // No handlers are passed: the screen gets the answers through the megaTournament and
  // coopTournament signals, so it must have subscribed to them before this is called.
  Online::Act(owner, CSMegaTournament{}, {});
  Online::Act(owner, CSCoopPvPTournamentInfo{}, {});
}

void ShowCountdown(Label& label, bool isRunning, int64_t untilStart, int64_t untilEnd) {
  label.SetTerm(isRunning ? "end_in" : "open_in",
                {{"time", PopupExtra::CountdownText(isRunning ? untilEnd : untilStart)}});
}

// Hides by a transparent colour and leaves the object active and its text in place. Showing sets
// plain white, so any other colour on the label is lost.
void SetVisible(Label& label, bool isVisible) {
  label.SetColor(isVisible ? kWhite : Color{1, 1, 1, 0});
}

// Places the entries by their order in the given list; the scene's own order of children is not
// changed.
void Stack(const std::vector<Ref<Object>>& entries) {
  for (int i = 0; i < std::ssize(entries); ++i)
    entries[i]->SetLocalPosition2D({0, kFirstEntryY - i * kEntryPitch});
}

}  // namespace

USES_ASSETS("term", "notifi_{network_not_found,pvp_disconnect_server,pvp_more_gold,failed_to_connect}",
            "msg_ban_for_1_day", "{end,open}_in", "countdown_days_hours", "win_rate", "rank", "complete",
            "claimed_reward", "start", "pvp_gold_video", "rank_unplaced", "msg_unlock_by_level",
            "modes_2vs2_note", "modes_coop_note");
USES_ASSETS("sprite", "RE_extra_banner_{A,D,W}");

void PopupExtra::Describe(Schema<PopupExtra>& s) {
  s.Base<Component>().Fields(FIELD(scrollView).Required(), FIELD(lWinrate).Required(),
                             FIELD(lRank).Required(), FIELD(lEndIn).Required(), FIELD(lStartX4).Required(),
                             FIELD(lClaimedInReward).Required(), FIELD(lEndIn2VS2).Required(),
                             FIELD(sEventRotateBanner).Required());
  s.Operations(OP(OnClickBtnPvP), OP(OnClickBtnTournament), OP(OnClickBtn2VS2), OP(OnClickBtnCoOp),
               OP(OnClickBtnEndless), OP(OnClickBtnEvent), OP(OnClickBtnRotateEvent), OP(OnClickBtnBack),
               OP(LoadRotateEvent), OP(OnConnectSuccessed), OP(OnConnectFailed));
}
REGISTER_COMPONENT(PopupExtra);

// Seconds are cut off, not rounded: 19800 gives "05:30" and 59 gives "00:00".
std::string PopupExtra::CountdownText(int64_t seconds) {
  const TimeSpan left = TimeSpan::FromSeconds(seconds);
  // Exactly one day still takes this branch and reads "24:00", which is why the total hours are
  // used here.
  if (left <= TimeSpan::FromDays(1))
    return fmt::format("{:02}:{:02}", static_cast<int>(left.TotalHours()), left.Minutes());
  // The hours of the last day too: "1 day" alone would stand for anything up to two.
  const TimeSpan lastDay = left - TimeSpan::FromDays(left.Days());
  // For example, 100000 seconds is 1 day, 3 hours and 46 minutes: days is 1 and time is "03:46".
  return Localize(
      "countdown_days_hours",
      {{"days", left.Days()},
       {"time", fmt::format("{:02}:{:02}", static_cast<int>(lastDay.TotalHours()), lastDay.Minutes())}});
}

void PopupExtra::OnEnabled() {
  // The list is built once and kept when the screen opens again. Entries inactive at that moment
  // are left out, so they leave no gap in the stack. ShowLocked2vs2 and RefreshPositionMenu search
  // this list, so it has to be filled before either runs.
  if (listMenu.empty()) {
    listMenu = scrollView->Content()->Children();
    std::erase_if(listMenu, [](const Ref<Object>& entry) { return !entry->IsActiveSelf(); });
    Stack(listMenu);
  }
  // A yes holds from then on, a late one too.
  Online().config.pvpOpen.Add(this, [this](const SCCanPlayPVP&) { canGoToPVP = true; });
  // Calls off a pending entry to PvP. The yes may still arrive and be remembered, but it no longer
  // changes the scene by itself.
  Messages::Subscribe(this, EventName::PopupExtra::DisablePopupExtra, [this] { waitFromServer = false; });
  Online().tournament.megaTournament.Add(
      this, [this](const SCMegaTournament& answer) { OnMegaTournament(answer); });
  Online().tournament.coopTournament.Add(
      this, [this](const SCCoopPvPTournamentInfo& answer) { OnCoopPvPTournamentInfo(answer); });

  ShowRecord();
  ShowLocked2vs2();
  // The tournament labels stay blank until OnMegaTournament fills them, so no text from an earlier
  // opening is shown as current.
  lEndIn->SetText("");
  SetVisible(*lStartX4, false);
  SetVisible(*lClaimedInReward, true);
  lClaimedInReward->SetText("");
  LoadRotateEvent();

  CSExpendsion{}.Send();
  // The times are asked for as the screen opens and again each time the game is back: those asked while it
  // was offline went nowhere, and the 2v2 card, which needs its season, said that the server was away.
  relogin.Reset(/*askAtOnce=*/true);
  // A login's profile, or one that an upload brings back, may come while the screen is open.
  Online().account.changed.Add(this, [this] {
    ShowRecord();
    AskOnLogin();
  });
  // Comes after the signals are connected, so that an answer to this request finds its listener.
  AskOnLogin();
  // A copy of the saved game taken meanwhile, another device's, may stand on either side of the 2v2's level.
  Online().account.session.loadedProfile.Add(this, [this] { ShowLocked2vs2(); });
}

void PopupExtra::ShowRecord() {
  lWinrate->SetTerm("win_rate", {{"percent_number", CachePvp::GetWinrateText()}});
  // A pilot whom no board places yet has no number to show.
  if (CachePvp::Ranking() > 0) {
    lRank->SetText(fmt::format("{}: {}", Localize("rank"), GameContext::FormatNumber(CachePvp::Ranking())));
  } else {
    lRank->SetTerm("rank_unplaced");
  }
}

void PopupExtra::AskOnLogin() {
  // The account signal fires for more than logins; Came filters it, so a changed profile alone
  // does not ask for the times again.
  if (relogin.Came()) GetTournamentInfo(this);
}

void PopupExtra::OnDisabled() {
  // With the wait cleared, a yes that arrives after the screen has closed does not pull the player
  // into PvP.
  waitFromServer = false;
  Messages::UnsubscribeAll(this);
  Online().config.pvpOpen.Remove(this);
  Online().tournament.megaTournament.Remove(this);
  Online().tournament.coopTournament.Remove(this);
  Online().account.changed.Remove(this);
  Online().account.session.loadedProfile.Remove(this);
}

void PopupExtra::OnMegaTournament(const SCMegaTournament& answer) {
  if (answer.status != SCMessage::SUCCESS) {
    // A failure is shown only where logging is on, and the labels keep what they had. The server's
    // message is escaped, so that its characters are not read as markup.
    if (!Log::IsEnabled()) return;
    const std::string text =
        fmt::format("SCMegaTournament ---- status : {} - {}", answer.status, answer.message);
    return PopupManagerOrlen::ShowTextNotifiToast(EscapeMarkup(text), /*clickSuccess=*/false);
  }
  // None runs: its entry goes back to its place, and its labels say nothing.
  if (!answer.tournament) {
    isMegaTournamentStart = false;
    lEndIn->SetText("");
    SetVisible(*lStartX4, false);
    SetVisible(*lClaimedInReward, false);
    return;
  }
  const EventInfo& event = *answer.tournament;
  // With 3 of 8 rewards claimed the label reads "3/8" after its term and the start label shows the
  // tickets; at 8 of 8 it reads "complete" and the start label is hidden, though the countdown
  // goes on.
  const bool isComplete = event.countRewarded == event.totalReward;
  isMegaTournamentStart = event.startTimeRemain == 0;
  ShowCountdown(*lEndIn, isMegaTournamentStart, event.startTimeRemain, event.endTimeRemain);
  SetVisible(*lStartX4, isMegaTournamentStart && !isComplete);
  SetVisible(*lClaimedInReward, isMegaTournamentStart);
  lStartX4->SetText(
      fmt::format("{} x{}", Utf8Upper(Localize("start")), GameContext::FormatNumber(event.ticket)));
  lClaimedInReward->SetText(isComplete ? Localize("complete")
                                       : fmt::format("{} {}/{}", Localize("claimed_reward"),
                                                     event.countRewarded, event.totalReward));
}

// Before its level each card that opens the 2v2 is faded and says what opens it; a tap still tells why it
// stays shut.
void PopupExtra::ShowLocked2vs2() {
  struct Card {
    std::string_view name;
    const char* note;
  };
  constexpr Card kCards[] = {{"B_2vs2", "modes_2vs2_note"}, {"B_CoOp", "modes_coop_note"}};
  // A highest level of 21 is still locked and 22 opens the cards. This runs again when a profile
  // is loaded, so both outcomes are written in full: the alpha returns to 1 and the note to the
  // card's own text.
  const bool isLocked = CacheGame::GetMaxLevel(GameContext::DIFFICULT_NOMAL) <= k2vs2Level;
  for (const Card& card : kCards) {
    const auto entry =
        std::ranges::find_if(listMenu, [&](const Ref<Object>& one) { return one->name == card.name; });
    // A card missing from the list is skipped, as is a missing panel or note. A "Note" that does
    // exist must carry a Label.
    if (entry == listMenu.end()) continue;
    if (const Ref<Panel> fade = (*entry)->GetComponent<Panel>()) fade->alpha = isLocked ? kLockedAlpha : 1;
    const Ref<Object> note = (*entry)->Find("Note");
    if (!note) continue;
    if (isLocked) {
      note->GetComponent<Label>()->SetTerm("msg_unlock_by_level", {{"level_number", k2vs2Level}});
    } else {
      note->GetComponent<Label>()->SetTerm(card.note);
    }
  }
}

void PopupExtra::OnCoopPvPTournamentInfo(const SCCoopPvPTournamentInfo& answer) {
  // An answer that failed or has no info leaves the flag, the countdown and the order as they
  // were.
  if (answer.status != SCMessage::SUCCESS || !answer.info) return;
  is2vs2TournamentStart = answer.info->state == PvP2vs2TournamentInfo::START;
  ShowCountdown(*lEndIn2VS2, is2vs2TournamentStart, answer.info->startTimeRemain, answer.info->endTimeRemain);
  RefreshPositionMenu();
}

void PopupExtra::RefreshPositionMenu() {
  const auto staysOnTop = [this](const Ref<Object>& entry) {
    return entry == listMenu.front() || (entry->name == "B_Tournament" && isMegaTournamentStart) ||
           (entry->name == "B_2vs2" && is2vs2TournamentStart);
  };
  std::vector<Ref<Object>> order;
  // Two passes over listMenu, each keeping its order: first the entries that stay on top, then the
  // rest. If the third of four entries is a running B_2vs2, the order becomes first, third,
  // second, fourth. listMenu itself is not reordered, so an entry finds its old place again when
  // its tournament is over.
  std::ranges::copy_if(listMenu, std::back_inserter(order), staysOnTop);
  std::ranges::remove_copy_if(listMenu, std::back_inserter(order), staysOnTop);
  Stack(order);
}

void PopupExtra::OnClickBtnPvP() {
  // The chain stops at the first shut gate, so the player is told one reason per tap. HasPvpStake
  // comes after the level and the switch because it uses up the run's one video offer, which would
  // be wasted on a player who could not enter anyway.
  const bool isOpen = HasNetwork() && Gate::HasWonNormalLevel(kPvpLevel) &&
                      Gate::IsSwitchedOn(&SCVersionConfig::canPVP, &SCVersionConfig::isMaintainPVP) &&
                      HasPvpStake() && Gate::IsOnline();
  if (!isOpen) return;
  if (canGoToPVP) return EnterPvp();
  // A second tap while the question is still open sends nothing.
  if (Online::IsWaiting(Events::CAN_PLAY_PVP)) return;
  // Set before the request goes out, since the answer's handler enters PvP only if it finds this
  // flag still up.
  waitFromServer = true;
  Online::Act(this, CSCanPlayPVP{},
              {.answered =
                   [this](const SCCanPlayPVP&) {
                     if (std::exchange(waitFromServer, false)) EnterPvp();
                   },
               .failed =
                   [this](const ActionFailure& failure) {
                     waitFromServer = false;
                     ShowFailure(failure);
                   }});
}

void PopupExtra::OnClickBtnTournament() {
  const bool isOpen =
      HasNetwork() && Gate::IsOnline() &&
      Gate::IsSwitchedOn(&SCVersionConfig::canTournament, &SCVersionConfig::isMaintainTournament) &&
      Gate::HasName("tournament");
  if (isOpen) PopupManager::ShowTournamentPopup();
}

void PopupExtra::OnClickBtn2VS2() {
  // The admission check comes early because it reads the season already held and asks nothing of
  // the server.
  const bool isOpen = HasNetwork() && IsAdmittedTo2vs2() && Gate::IsOnline() &&
                      Gate::HasWonNormalLevel(k2vs2Level) &&
                      Gate::IsSwitchedOn(&SCVersionConfig::canPVP2v2, &SCVersionConfig::isMaintainPVP2v2) &&
                      Gate::HasName("2vs2");
  if (isOpen) PopupManager::ShowPVP2V2Popup();
}

// Flying side by side is the 2v2: the card opens the same lobby.
void PopupExtra::OnClickBtnCoOp() {
  // The click is played here because OnClickBtn2VS2 plays none.
  SoundManager::PlayClickButton();
  OnClickBtn2VS2();
}

void PopupExtra::OnClickBtnEndless() {
  SoundManager::PlayClickButton();
  // The mode is written to GameContext only past this check, so a refused tap leaves the current
  // mode as it was.
  if (CacheGame::GetMaxLevel3Difficult() <= GameContext::LEVEL_UNLOCK_ENDLESS_MODE)
    return ShowUnlockToast(GameContext::LEVEL_UNLOCK_ENDLESS_MODE, kEndlessToastSeconds);
  GameContext::modeGamePlay = Mode::EndLess;
  GameContext::levelCampaignMode = GameContext::LevelCampaignMode::Normal;
  object->SetActive(false);
  PopupManager::ShowMainEndlessPopup();
}

void PopupExtra::OnClickBtnEvent() {
  SoundManager::PlayClickButton();
  if (!Gate::IsOnline()) return;
  GameContext::modeGamePlay = Mode::Events;
  PopupManagerOrlen::ShowEventPopup();
}

void PopupExtra::OnClickBtnRotateEvent() {
  SoundManager::PlayClickButton();
  if (Gate::IsOnline()) PopupManagerOrlen::ShowRotateEventPopup();
}

void PopupExtra::OnClickBtnBack() {
  SoundManager::PlayClickButton();
  object->SetActive(false);
  PopupManager::ShowChatWorldPopup();
}

void PopupExtra::LoadRotateEvent() {
  using Kind = GameContext::RotateEventEnum;
  // Any other kind leaves the banner's present sprite in place.
  const Kind kind = GameContext::RotateEventType();
  if (kind == Kind::Aircraft) sEventRotateBanner->SetSprite("RE_extra_banner_A");
  if (kind == Kind::Drone) sEventRotateBanner->SetSprite("RE_extra_banner_D");
  if (kind == Kind::Wing) sEventRotateBanner->SetSprite("RE_extra_banner_W");
}

// The PvP scene under its older name.
void PopupExtra::OnConnectSuccessed() {
  Scenes::Load("UIPVP");
}

void PopupExtra::OnConnectFailed() {
  ShowSceneToast("notifi_failed_to_connect");
}

}  // namespace korvane
