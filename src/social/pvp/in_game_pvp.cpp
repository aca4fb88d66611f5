/*
 * Drives the screen of a player-versus-player match from the wait for the start to the leaving of
 * the scene, for duels and 2v2. OnCreated subscribes to one of two sets of server events, and
 * OnStarted then catches a start that came too early to be heard. In a duel the player's own score
 * and lives go out to the server, and the scores it relays fill the players' bars and move the
 * score bar between them. A verdict or a lost connection stops the level, records the seconds
 * played and leads to the next scene. The clock runs as a routine of its own, which the server's
 * remaining time corrects.
 */
#include "social/pvp/in_game_pvp.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "app/loading_scene_manager.h"
#include "app/popups/popup_manager.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/save/sorn_cache_game.h"
#include "core/scene_names.h"
#include "engine/base/strings.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/scene/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/battle.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/hud/panel_ui_top.h"
#include "game/fight/level_manager_core.h"
#include "game/fight/player_init.h"
#include "kit/delay.h"
#include "online/cache_pvp.h"
#include "online/coop/connect_manager.h"
#include "online/protocol/coop_messages.h"
#include "online/protocol/match_messages.h"
#include "online/protocol/room_info.h"
#include "online/pvp_screens.h"
#include "online/state/online_state.h"
#include "online/state/player.h"
#include "social/avatars/cache_avatar_manager.h"
#include "social/pvp/pvp_faces.h"

namespace korvane {
namespace {

// The 1v1 score bar: both halves at the level width when even; otherwise the leader grows by up to the
// spread and the other stays at the trailing width.
constexpr float kLevelWidth = 337;
// The leader's width starts here and gains up to the spread: 344 + 200 = 544 when the other side
// has nothing.
constexpr float kLeaderBase = 344;
constexpr float kTrailingWidth = 344;
constexpr float kSpread = 200;
constexpr int kFrontDepth = 11;
constexpr int kBackDepth = 10;
constexpr int kRedSeconds = 10;
constexpr float kPulseScale = 1.12f;
// The wait once the clock has run below zero, in which a verdict can still arrive and take over.
constexpr float kLeaveAfterClock = 5;
constexpr float kWinBannerSeconds = 1.5f;
constexpr float kWinLeaveSeconds = 3;
constexpr float kLossLeaveSeconds = 1.5f;
constexpr float kBrokenLeaveSeconds = 0.3f;
// Names the clock's routine, so that a new start can stop the one before it.
constexpr char kClock[] = "clock";
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

USES_ASSETS("term", "notifi_pvp_room_destroyed", "coop_room_destroyed", "opponent_disconnect",
            "notifi_pvp_disconnect_server", "coop_joined_ended");

// Rounds up, so any fraction of a point counts as a whole one: 5% of 101 is 5.05 and gives 6.
// Without a local ship the bonus is 0.
int BonusOf(int score) {
  const Ref<PlayerInit> own = AllPlayerManager::LocalPlayer();
  const float fraction = own ? own->ScorePercentBonus() : 0;
  return static_cast<int>(std::ceil(fraction * static_cast<float>(score)));
}

}  // namespace

void InGamePvP::InGamePlayerInfoBar::Describe(Schema<InGamePlayerInfoBar>& s) {
  s.Fields(FIELD(avatar).Required(), FIELD(flag).Required(), FIELD(name).Required(), FIELD(score).Required(),
           FIELD(lifeIcon).Required(), FIELD(sVipIcon).Required());
}

// Required does not tell how many entries a list needs: the duel reads playersInfo up to index 1
// and listHealthBar up to index 3, with a bounds check that throws.
void InGamePvP::Describe(Schema<InGamePvP>& s) {
  s.Base<Component>().Fields(
      FIELD(lWaitReady).Required(), FIELD(lWaitBattleEnd).Required(), FIELD(pvp).Required(), FIELD(pvp2v2),
      FIELD(time).Required(), FIELD(time2v2), FIELD(playersInfo).Required(),
      FIELD(healthbarPlayer1).Required(), FIELD(healthbarPlayer2).Required(), FIELD(listHealthBar).Required(),
      FIELD(colorLose), FIELD(sPlayerShip).Required(), FIELD(sOpponentShip).Required(), FIELD(healthbarTeam1),
      FIELD(healthbarTeam2), FIELD(listAvatar), FIELD(listName), FIELD(listFlag), FIELD(listVipIcon),
      FIELD(listShip), FIELD(listSpriteQuit), FIELD(listLifeIcon), FIELD(listScore));
}
REGISTER_COMPONENT(InGamePvP);

// For 300 against 100 the leader's share is 300 * 2 * 200 / 400 - 200 = 100, so its half is 344 +
// 100 = 444 wide and the other stays at 344. The last value tells who leads: 1 for the own side,
// -1 for the opponent, 0 for a tie.
InGamePvP::BarHalves InGamePvP::Halves(std::int64_t mine, std::int64_t theirs, float level, float base,
                                       float trailing, float spread) {
  mine = std::max<std::int64_t>(mine, 0);
  theirs = std::max<std::int64_t>(theirs, 0);
  // Both sides are at least 0 here, so once ties have returned the total is above 0 and the
  // division below is sound.
  if (mine == theirs) return {level, level, 0};
  // Added as doubles, because the sum of two large 64-bit scores could overflow.
  const double total = static_cast<double>(mine) + static_cast<double>(theirs);
  const auto lead = [&](std::int64_t leader) {
    return base +
           static_cast<float>(std::nearbyint(static_cast<double>(leader) * 2 * spread / total - spread));
  };
  if (mine > theirs) return {lead(mine), trailing, 1};
  return {trailing, lead(theirs), -1};
}

bool InGamePvP::IsTeamMatch() const {
  return IsMode(Mode::PVP2vs2);
}

void InGamePvP::OnCreated() {
  Singleton<InGamePvP>::OnCreated();
  // Lets other code find the running match; OnDestroyed takes it back.
  PvpScreens::match = Ref<Component>(static_cast<Component*>(this));
  lWaitBattleEnd->SetActive(false);
  lWaitReady->SetActive(true);
  pvp->SetActive(!IsTeamMatch());
  if (pvp2v2) pvp2v2->SetActive(IsTeamMatch());
  myCode = CachePvp::Code();

  Messages::Subscribe(this, EventName::LoadProfile::RefreshAvatar, [this] { OnRefreshAvatar(); });
  Online().account.session.connectionChanged.Add(this, [this] { OnDisconnectFromServer(); });
  // The team branch returns early, so a 2v2 does not listen to the duel events below.
  if (IsTeamMatch()) {
    myTeammateCode = std::to_string(Online().coop.myTeammateCode);
    CoopPackets::Attach(Ref<Component>(static_cast<Component*>(this)), coop);
    Online().coop.roomInfo.Add(this, [this](const SCCoopPvPRoomInfo& info) { OnCoopRoomInfo(info); });
    Online().coop.playerOut.Add(this, [this](const SCCoopPvPPlayerOut& out) { OnSCCoopPvPOut(out); });
    Online().coop.playerDied.Add(this, [this](const SCCoopPvPPlayerDied& died) { OnSCCoopPvPDied(died); });
    Online().coop.enemyDied.Add(this, [this](const SCCoopPvPEnemyDie& died) { OnEnemyDie(died.id); });
    return;
  }
  const MatchState& match = Online().match;
  match.started.Add(this, [this] { StartOneVsOne(); });
  match.score.Add(this, [this](const MatchScore& relayed) {
    ChangeOpponentScore(relayed.score, relayed.scoreBonus, relayed.lives, relayed.code);
  });
  match.playerDied.Add(this, [this](const SCPlayerDied& died) { PlayerDied(died.code); });
  // A verdict other than these three is ignored and the match goes on.
  match.ended.Add(this, [this](int verdict) {
    switch (verdict) {
      case PlayerResult::LOSE:
        return OnLose(false);
      case PlayerResult::DRAWN:
        return OnDrawn();
      case PlayerResult::WIN:
        return OnWin();
      default:
        return;
    }
  });
  match.playerOut.Add(this, [this](const SCPlayerOut&) { OpponentOut(); });
  match.roomDestroyed.Add(this, [this](const SCRoomDestroy&) { DestroyRoom(); });
  match.timeRemaining.Add(this, [this](const SCPVPTimeRemaining& left) { SetTimeRemaining(left.amount); });
}

void InGamePvP::OnStarted() {
  // The HUD is made with the scene, so its events are there by now.
  if (const Ref<PanelUITop> hud = PanelUITop::Instance()) {
    hud->onLifeChange.Add(this, [this](int lives) { OnMyLifeChange(lives); });
    // A 2v2 follows only the lives here, as its score is not sent from this class.
    if (!IsTeamMatch()) hud->onScoreChange.Add(this, [this](int total) { OnMyScoreChange(total); });
  }
  if (IsTeamMatch()) {
    // A start that came before this scene listened was made without this game's ship.
    if (CoopRoomStarted() && !isTeamMatchStarted) return LeaveStartedMatch();
    return ShowFirstFrameTeams();
  }
  // Has to come before the check for an early start, since it resets the scores and the clock.
  ShowFirstFrameOneVsOne();
  // The ready wait's start of a slow game comes before this scene listens: it flies the match begun, once.
  const std::vector<std::string>& started = Online().match.startedRoomIds;
  const bool isStarted = std::ranges::find(started, Online().match.readyRoomId) != started.end();
  // StartOneVsOne hides the waiting sign, so a sign still up means that the start event has not
  // been handled. Without this test a start heard in time would call the next wave twice.
  if (isStarted && lWaitReady->IsActiveSelf()) StartOneVsOne();
}

void InGamePvP::OnFrame() {
  if (IsTeamMatch()) ShowCoopFrame();
}

void InGamePvP::OnDestroyed() {
  // Cleared only if it still points here, so a newer match that has already put itself there is
  // not wiped out.
  if (PvpScreens::match.Get() == this) PvpScreens::match = {};
}

void InGamePvP::ShowFirstFrameOneVsOne() {
  healthbarPlayer1->SetWidth(kLevelWidth);
  healthbarPlayer2->SetWidth(kLevelWidth);
  // The list holds the own bar at 0 and its leading form at 1, the opponent's bar at 2 and its
  // leading form at 3.
  healthbarPlayer1->SetSprite(listHealthBar.at(0));
  healthbarPlayer2->SetSprite(listHealthBar.at(2));
  lWaitBattleEnd->SetActive(false);
  ShowPlayer(playersInfo.at(0), CachePvp::MyShortInfo());
  if (Online::Picks().opponent) ShowPlayer(playersInfo.at(1), *Online::Picks().opponent);
  timeCount = Online().match.PlayTime;
  // Stays -1 until StopLevel writes the real figure, which is never below 0.
  Online::Picks().playedSeconds = -1;
  ShowClock();
  myScore = score = opponentScore = 0;
  const Ref<PlayerInit> own = AllPlayerManager::LocalPlayer();
  life = own ? own->Life() : 0;
  ShowScore(playersInfo.at(0), 0, 0, life);
  const bool isTournament = Online::Picks().typePVP == CSFindOpponent::TYPE_MEGA;
  // For the other match types the own ship keeps the picture that the layout gave it.
  if (Online::Picks().typePVP == CSFindOpponent::TYPE_PVP || isTournament) {
    sPlayerShip->SetSprite(PvpFaces::OwnShipSprite(isTournament));
    sPlayerShip->UseNativeSize();
  }
  if (Online::Picks().opponent) {
    sOpponentShip->SetForeignSprite(PvpFaces::ShipSprite(*Online::Picks().opponent, isTournament));
    sOpponentShip->UseNativeSize();
  }
}

void InGamePvP::StartOneVsOne() {
  // Also for a start that came before this scene listened, which its pause button never heard.
  Online::Picks().canPause = true;
  if (const Ref<LevelManagerCore> level = LevelManagerCore::Instance()) level->NextWave();
  lWaitReady->SetActive(false);
  // A second start would otherwise leave two clocks running.
  StopRoutine(kClock);
  StartRoutine(kClock, CountDown2Minutes());
}

// Sends the new score but does not draw it: the own bar changes when the score is relayed under
// the own code, or when a life changes. The temp values keep the latest figures for redraws that
// bring no score of their own.
void InGamePvP::OnMyScoreChange(int total) {
  score = tempScore = total;
  tempScoreBonus = BonusOf(total);
  SendScore();
}

void InGamePvP::OnMyLifeChange(int lives) {
  // Stored before anything is sent, because SendScore reads the lives from this field.
  life = lives;
  if (lives < 1) {
    // With no lives left the player waits for the match to end, and the server is told of the
    // death by the message of the mode.
    lWaitBattleEnd->SetActive(true);
    if (IsTeamMatch()) {
      CSCoopPvPPlayerDied{}.Send();
    } else {
      CSPlayerDied{}.Send();
    }
  }
  // In 2v2 the lives travel over the co-op link, and no score goes to the server.
  if (IsTeamMatch()) return;
  ShowScore(playersInfo.at(0), score, tempScoreBonus, lives);
  SendScore();
}

void InGamePvP::SendScore() {
  // The bonus is worked out again from the score, and the lives travel as text in datas.
  CSScore{.score = score, .scoreBonus = BonusOf(score), .wave = -1, .datas = std::to_string(life)}.Send();
}

// Serves both players in spite of its name: a score under the own code updates the own bar, any
// other the opponent's. A score of 1200 with a bonus of 60 counts as 1260 in the score bar.
void InGamePvP::ChangeOpponentScore(int shownScore, int scoreBonus, int lives, const std::string& code) {
  if (code == myCode) {
    ShowScore(playersInfo.at(0), shownScore, scoreBonus, lives);
    tempScore = shownScore;
    tempScoreBonus = scoreBonus;
    // Widened to 64 bits before adding, as two large ints could overflow.
    myScore = std::int64_t{shownScore} + scoreBonus;
  } else {
    ShowScore(playersInfo.at(1), shownScore, scoreBonus, lives);
    opponentScore = std::int64_t{shownScore} + scoreBonus;
    tempOpponentScore = shownScore;
    tempOpponentScoreBonus = scoreBonus;
  }
  UpdateStatusHealthBar();
}

// The message brings no score, so the last known one is drawn again with no lives.
void InGamePvP::PlayerDied(const std::string& code) {
  if (code == myCode) return ShowScore(playersInfo.at(0), tempScore, tempScoreBonus, 0);
  ShowScore(playersInfo.at(1), tempOpponentScore, tempOpponentScoreBonus, 0);
}

void InGamePvP::ShowScore(InGamePlayerInfoBar& bar, int shownScore, int bonus, int lives) {
  bar.score->SetText(PvpFaces::ScoreWithBonus(shownScore, bonus));
  // Two lives light the first two icons; more lives than icons light them all.
  for (size_t i = 0; i < bar.lifeIcon.size(); ++i)
    bar.lifeIcon[i]->SetActive(static_cast<int>(i) < lives);
}

// The leader gets its leading sprite and lies in front, while the trailing half is tinted with
// colorLose. In a tie both are plain, white and at the same depth.
void InGamePvP::UpdateStatusHealthBar() {
  const BarHalves halves = Halves(myScore, opponentScore, kLevelWidth, kLeaderBase, kTrailingWidth, kSpread);
  healthbarPlayer1->SetWidth(halves.own);
  healthbarPlayer2->SetWidth(halves.opposing);
  healthbarPlayer1->SetSprite(listHealthBar.at(halves.leader > 0 ? 1 : 0));
  healthbarPlayer2->SetSprite(listHealthBar.at(halves.leader < 0 ? 3 : 2));
  healthbarPlayer1->depth = halves.leader > 0 ? kFrontDepth : kBackDepth;
  healthbarPlayer2->depth = halves.leader < 0 ? kFrontDepth : kBackDepth;
  healthbarPlayer1->SetColor(halves.leader < 0 ? colorLose : kWhite);
  healthbarPlayer2->SetColor(halves.leader > 0 ? colorLose : kWhite);
}

void InGamePvP::ShowPlayer(InGamePlayerInfoBar& bar, const Pvp::Player& player) {
  PvpFaces::ShowAvatar(bar.avatar, player.facebookId);
  bar.flag->SetForeignSprite(player.FixedCountry(), "unknown_flag");
  bar.name->SetForeignText(PvpFaces::DisplayName(player));
  PvpFaces::ShowVip(bar.sVipIcon, CachePvp::GetVipFromVipPoint(player.vip));
}

void InGamePvP::OnRefreshAvatar() {
  if (IsTeamMatch()) return RefreshTeamAvatars();
  if (Online::Picks().opponent)
    PvpFaces::ShowAvatar(playersInfo.at(1).avatar, Online::Picks().opponent->facebookId);
  PvpFaces::ShowAvatar(playersInfo.at(0).avatar, CachePvp::FacebookId());
}

void InGamePvP::OnDisconnectFromServer() {
  // Once the match has ended its own way out is under way, and a lost connection must not replace
  // it.
  if (isEnded) return;
  if (IsTeamMatch()) return LeaveTeamMatchWithoutServer();
  // Recorded while the match is still running, with the stake that was bet on it.
  RecordDroppedMatch(SornCacheGame::GetBettingAmountPvP());
  StopLevel();
  EffecAndChangeScene(2, true);
}

void InGamePvP::OnWin() {
  StopLevel();
  EffecAndChangeScene(1, false);
}

void InGamePvP::OnLose(bool idDisconnectFromServer) {
  StopLevel();
  EffecAndChangeScene(2, idDisconnectFromServer);
}

void InGamePvP::OnDrawn() {
  StopLevel();
  EffecAndChangeScene(0, false);
}

// Shared by each verdict and by a duel's lost connection. It has to run before the next scene is
// scheduled, since it stops every routine of this component, the clock among them, which would
// otherwise load the home scene by itself.
void InGamePvP::StopLevel() {
  isEnded = true;
  // With a PlayTime of 120 and 45 seconds left this gives 75. A clock below zero counts as 0, and
  // time added by the server cannot make the result negative.
  Online::Picks().playedSeconds = std::max(Online().match.PlayTime - std::max(timeCount, 0), 0);
  StopAllRoutines();
  lWaitBattleEnd->SetActive(false);
  if (const Ref<LevelManagerCore> level = LevelManagerCore::Instance()) level->object->SetActive(false);
}

// Takes 0 for a draw, 1 for a win and anything else for a loss. A draw leaves at once, a win after
// its banner. A loss goes to the end screen too, unless the connection was lost: then a toast is
// shown and the way leads home.
void InGamePvP::EffecAndChangeScene(int statusWin, bool isDisconnect) {
  switch (statusWin) {
    case 0:
      return LeaveTo(SceneNames::kPvpEndGame, 0, true);
    case 1:
      EffectList::Show(&EffectList::fxVictory, kWinBannerSeconds);
      return LeaveTo(SceneNames::kPvpEndGame, kWinLeaveSeconds, true);
    default:
      if (!isDisconnect) return LeaveTo(SceneNames::kPvpEndGame, kLossLeaveSeconds, true);
      PopupManager::ShowToast(Localize("notifi_pvp_disconnect_server"));
      return LeaveTo(HomeOfMatch(), kLossLeaveSeconds, true);
  }
}

const char* InGamePvP::HomeOfMatch() const {
  return Online::Picks().typePVP == CSFindOpponent::TYPE_PVP ? SceneNames::kPvpMain : SceneNames::kHome;
}

void InGamePvP::LeaveTo(const char* scene, float seconds, bool realTime) {
  // The name is copied into the callback, which may run seconds after this call has returned.
  const std::string name = scene;
  const auto leave = [name] { LoadingSceneManager::LoadSceneHomeUI(name); };
  // With no delay the scene is loaded within this call.
  if (seconds <= 0) return leave();
  Delay(this, seconds, leave, realTime ? TimeKind::Real : TimeKind::Scaled);
}

void InGamePvP::DestroyRoom() {
  // Stops the clock, so that it does not load a scene while the exit below is pending.
  StopAllRoutines();
  // Each language names a 2v2 otherwise than a duel.
  const bool isTwoVsTwo = Online::Picks().typePVP == CSFindOpponent::TYPE_2V2;
  PvpFaces::ShowCalledOff(isTwoVsTwo ? "coop_room_destroyed" : "notifi_pvp_room_destroyed");
  LeaveTo(HomeOfMatch(), kBrokenLeaveSeconds, true);
}

// The match runs on without this ship, which never took off: the game leaves it before paying the stake, as
// the server settles a leaver, rather than waiting for a start that has gone.
void InGamePvP::LeaveStartedMatch() {
  // Marked first, so that a connection lost while leaving returns early in OnDisconnectFromServer.
  isEnded = true;
  StopAllRoutines();
  ConnectManager::StopCountDown();
  LeaveCoopRoom();
  PopupManager::ShowToast(Localize("coop_joined_ended"));
  LeaveTo(HomeOfMatch(), kBrokenLeaveSeconds, true);
}

void InGamePvP::OpponentOut() {
  // After the start the server's verdict settles the match.
  if (!lWaitReady->IsActiveSelf()) return;
  StopAllRoutines();
  PopupManager::ShowToast(Localize("opponent_disconnect"));
  LeaveTo(Online::Picks().typePVP == CSFindOpponent::TYPE_MEGA ? SceneNames::kHome : SceneNames::kPvpMain,
          kBrokenLeaveSeconds, false);
}

void InGamePvP::SetTimeRemaining(int seconds) {
  // Moves only the end time; the running clock reads it after its current one-second wait.
  target.Start(seconds);
}

// The length is the match's PlayTime, whatever the name says. The loop ends by going home, or
// earlier when the routine is stopped from outside.
Routine InGamePvP::CountDown2Minutes() {
  timeCount = Online().match.PlayTime;
  target.Start(timeCount);
  while (true) {
    // Zero is still shown for its second; only a value below it starts the wait. A verdict within
    // that wait stops this routine, so the scene is not changed from here as well.
    if (timeCount < 0) {
      co_await RealSeconds(kLeaveAfterClock);
      LoadingSceneManager::LoadSceneHomeUI(HomeOfMatch());
      co_return;
    }
    ShowClock();
    co_await RealSeconds(1);
    // Read from the end time rather than counted down by one, so late frames do not add up and a
    // server correction takes effect.
    timeCount = static_cast<int>(target.SecondsLeft());
  }
}

void InGamePvP::ShowClock() {
  const bool isRed = timeCount <= kRedSeconds;
  // The flag is touched only when the clock is red, and exchange returns its old value, so this is
  // true just the first time. Later red seconds do not start a second pulse.
  const bool isPulseStarting = isRed && !std::exchange(flagHeartbeat, true);
  // 75 seconds read 01:15, and a value below zero reads 00:00.
  const std::string text =
      fmt::format("{:02}:{:02}", std::max(timeCount, 0) / 60, std::max(timeCount, 0) % 60);
  for (const Ref<Label>& clock : {time, time2v2}) {
    if (!clock) continue;
    clock->SetColor(isRed ? kRed : kWhite);
    if (isPulseStarting) {
      clock->object->SetLocalScale(Vec3(kPulseScale));
    } else if (!isRed) {
      // The size is reset only while the clock is not red, because in the last seconds the pulse
      // owns the scale.
      clock->object->SetLocalScale(Vec3(1));
    }
    clock->SetText(text);
  }
  // Called once after the loop, as one tween moves both clocks.
  if (isPulseStarting) EffectHeartBeat();
}

void InGamePvP::EffectHeartBeat() {
  const Ref<Object> clock = time->object;
  const Ref<Object> teamClock = time2v2 ? time2v2->object : Ref<Object>();
  // Swings the scale between 1 and 1.12 without end, in real time, so a change of the game's time
  // scale does not slow it. The 2v2 clock is optional, hence the check in each step.
  Tweens::Number(this, 1, kPulseScale, 1,
                 [clock, teamClock](float scale) {
                   for (const Ref<Object>& label : {clock, teamClock}) {
                     if (label) label->SetLocalScale(Vec3(scale));
                   }
                 })
      .SetEase(Ease::OutElastic)
      .SetLoops(Tween::kForever, LoopType::Yoyo)
      .InRealTime();
}

}  // namespace korvane
