// How a level ends in each game mode. All waits are in real time, since most endings stop the game.
#include "core/analytics/firebase_logger.h"
#include "core/named_popups.h"
#include "core/popups_by_name.h"
#include "core/save/cache_game.h"
#include "core/save/hask_cache_game.h"
#include "core/scene_loading.h"
#include "engine/base/log.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/battle.h"
#include "game/fight/level_manager_core.h"
#include "game/fight/main_scene.h"
#include "game/fight/player_controller.h"
#include "game/fight/player_init.h"
#include "game/fight/quest_progress.h"
#include "game/level/boss_assault/data_boss_assault.h"
#include "online/clan_war/clan_war_fight.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// Long enough to see what ended the level.
constexpr float kLastLookSeconds = 1;
constexpr float kTutorialEndSeconds = 2;
// The ship gathers the last coins and flies off.
constexpr float kVictoryFlightSeconds = 5;
constexpr float kLongVictoryFlightSeconds = 5.5f;
// How long the closing panel shows before a mode's own result scene.
constexpr float kPanelSeconds = 1;
constexpr float kCollectionPanelSeconds = 1.5f;
// Compared with "at least": a value of 14 allows the backup ship, 13 does not.
constexpr int kLevelUnlockBackup = 14;

void BeginVictoryFlight() {
  if (const Ref<PlayerInit> player = AllPlayerManager::LocalPlayer())
    player->playerControllerScript->PlayerWin();
}

// LoseCampaign sets usingAircraftBackup as it makes the offer, so the offer is not repeated while
// that flag stands.
bool MayCallBackup() {
  return !AllPlayerManager::LocalPlayer()->usingAircraftBackup &&
         CacheGame::GetMaxLevel3Difficult() >= kLevelUnlockBackup &&
         GameContext::levelCampaignMode == GameContext::LevelCampaignMode::Normal;
}

}  // namespace

// The first end state wins: once gameFinished is set, later calls do nothing until it is cleared.
// It is set even for an online match or a level being left, which get no ending here. A second
// loss can reach LoseCampaign only if the flag was cleared in between.
void MainScene::SetupStateFinishGame(GameStateType state) {
  if (gameFinished) return;
  gameFinished = true;
  if (IsOnlineMatch() || IsLeaving()) return;
  // The tutorial ends the same way whatever the state, and does not set levelWon.
  if (GameContext::inSceneTutorial()) {
    StartRoutine(EndTutorial());
    return;
  }

  const bool won = state == GameStateType::Victory;
  const bool lost = state == GameStateType::GameOver;
  // Set before any ending starts its waits, because MainSceneVellqo::OnDisconnect reads it: a
  // connection lost during the victory flight then leaves the won ending alone.
  if (won) levelWon = true;
  switch (GameContext::modeGamePlay) {
    case Mode::Campaign:
      if (won || lost) StartRoutine(won ? WinCampaign() : LoseCampaign());
      break;
    case Mode::EndLess:
      if (won || lost) StartRoutine(EndEndless());
      break;
    case Mode::Events:
      if (won || lost) StartRoutine(EndEvent());
      break;
    // A trial ends on any state, so neither flag is asked.
    case Mode::TryPlane:
      StartRoutine(EndTrial());
      break;
    // Only a loss starts an ending here; a win or a stop from the server starts none.
    case Mode::ClanWarCollection:
      if (lost) StartRoutine(EndClanWar(false, kCollectionPanelSeconds));
      break;
    case Mode::ClanWarBoss:
      if (lost) ClanWarFight::ReportPlayerDied();
      // A stop from the server ends the fight as not won, but without the report of a death made
      // above for a loss.
      if (won || lost || state == GameStateType::StopFromServer) StartRoutine(EndClanWar(won, kPanelSeconds));
      break;
    case Mode::BossAssault:
      // Saved for whatever state ended the level, not just a win or a loss, and ahead of the
      // settlement, which comes only after AwaitResult.
      HaskCacheGame::SetCurrentHPBossAssault(HaskCacheGame::currentHPBossAssaultCache);
      DataBossAssault::RefreshSaved();
      if (won || lost) StartRoutine(EndBossAssault(won));
      break;
    case Mode::Extra:
      if (won || lost) StartRoutine(EndExtra(won));
      break;
    default:
      break;
  }
}

// A player who has meanwhile revived, or left, must not be frozen.
void MainScene::StopTime() {
  if (gameFinished && !IsLeaving()) StopGameClock();
}

void MainScene::ShowDefeat() {
  settlement.SettleCampaign();
  popupLose->SetActive(true);
}

Routine MainScene::EndTutorial() {
  co_await RealSeconds(kTutorialEndSeconds);
  popupFinishTutorial->SetActive(true);
  StopTime();
  KorvaneFirebaseLogger::FinisthTutorial();
}

// The flight starts at once, without the last look that AwaitResult gives. The clock is not
// stopped afterwards, unlike after a loss.
Routine MainScene::WinCampaign() {
  using Quest = GameContext::TypeItemDailyQuest;
  BeginVictoryFlight();
  // Counted before the five seconds of flight, so the quest progress does not depend on the player
  // staying to the end of them.
  AddProgress({Quest::PassLevelEasy, Quest::PassLevelHard}, 1);
  co_await RealSeconds(kVictoryFlightSeconds);
  settlement.SettleCampaign();
  popupWin->SetActive(true);
}

// The first loss offers a revival and the second a backup ship.
Routine MainScene::LoseCampaign() {
  bool isFinal = false;
  // Raised before the test, so the first loss compares 1 and gets the revival. The second compares
  // 2 and gets the backup ship if MayCallBackup agrees; otherwise, and at a later loss once the
  // backup is used, the defeat is final.
  if (++numUseRevival == 1) {
    popupRevival->SetActive(true);
  } else if (MayCallBackup()) {
    PopupsByName::Show(NamedPopups::CallingBackup);
    // Marked as used when offered, not when accepted.
    AllPlayerManager::LocalPlayer()->usingAircraftBackup = true;
  } else {
    Log::Error("show lose {}", numUseRevival);
    isFinal = true;
  }
  // An offer is already on screen during this second. The player may accept it before the wait is
  // over, which is why the clock is stopped through StopTime and its check of gameFinished.
  co_await RealSeconds(kLastLookSeconds);
  if (isFinal) ShowDefeat();
  StopTime();
}

// A win and a loss both end here, with the defeat popup. The run's data is cached before the
// settlement.
Routine MainScene::EndEndless() {
  co_await RealSeconds(kLastLookSeconds);
  CacheDataEndless();
  ShowDefeat();
  StopTime();
}

Routine MainScene::EndEvent() {
  co_await RealSeconds(kLastLookSeconds);
  settlement.Settle({Haul::Gold, Haul::Engines});
  settlement.SettleEventLevel(EventItemType::Accumulated_2_2020);
  GameContext::isInGameCampaign = false;
  PvpUtil::SendUpdatePlayer();
  popupLose->SetActive(true);
  StopTime();
}

Routine MainScene::EndTrial() {
  co_await RealSeconds(kLastLookSeconds);
  LeaveTrial();
}

// A loss returns after one second. A win adds the flight and its time, so with 5.5 seconds the
// caller goes on after 6.5.
Routine MainScene::AwaitResult(bool won, float celebrationSeconds) {
  co_await RealSeconds(kLastLookSeconds);
  if (!won) co_return;
  BeginVictoryFlight();
  co_await RealSeconds(celebrationSeconds);
}

// A won boss fight changes scene after 1 + 5.5 + 1 = 7.5 seconds, a lost one after 2, and a lost
// collection after 2.5.
Routine MainScene::EndClanWar(bool won, float panelSeconds) {
  co_await AwaitResult(won, kLongVictoryFlightSeconds);
  settlement.Settle({Haul::Gold});
  popupClanWar->SetActive(true);
  co_await RealSeconds(panelSeconds);
  // Written before the scene changes, so that the result is in place when the next scene starts.
  // MainSceneVellqo::LeaveSoon writes the same pick as false when it leaves early.
  Online::Picks().winCollection = won;
  LoadNewSceneFromMain("ClanWarEndGame");
}

// No panel is shown here, so the scene changes straight after the settlement: 6 seconds after a
// win, 1 after a loss.
Routine MainScene::EndBossAssault(bool won) {
  co_await AwaitResult(won, kVictoryFlightSeconds);
  settlement.Settle({Haul::Gold, Haul::Engines});
  SceneLoading::BehindMenus("BossAssaultEndGame");
}

Routine MainScene::EndExtra(bool won) {
  co_await AwaitResult(won, kLongVictoryFlightSeconds);
  settlement.Settle({Haul::Gold});
  popupClanWar->SetActive(true);
  co_await RealSeconds(kPanelSeconds);
  SceneLoading::BehindMenus("ModeExtraEndGame");
}

}  // namespace korvane
