// The hub of a battle. It holds the flags and counters that the ship, the enemies, the pickups and the popups
// share, pauses the game, answers the back key, and decides by the game mode how the level ends.
#pragma once

#include <string>
#include <vector>

#include "core/back_key.h"
#include "core/base_engine.h"
#include "core/game_context.h"
#include "core/singleton.h"
#include "game/fight/level_settlement.h"

namespace korvane {

class PanelSkillController;
enum class GameStateType;

class MainScene : public Singleton<MainScene> {
 public:
  enum class PauseCause { BackKey, Button, Application };

  // The local clock that skills and popups slow, stop and restore.
  static constexpr char clockPlayer[] = "Player";

  static void Describe(Schema<MainScene>& s);
  // PvP, tournament and 2v2: matches that the server ends, and that a pause does not stop.
  static bool IsOnlineMatch();

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;
  void OnApplicationPause(bool paused) override;

  // Ends the level. Does nothing while it is already over.
  void SetupStateFinishGame(GameStateType state);
  // Pays what the campaign level collected and shows the lose popup.
  void ShowDefeat();
  // Behind the battle's loading screen. Only the first call counts.
  void LoadNewSceneFromMain(const std::string& nameNewScene);
  bool IsLeaving() const;
  // For the map, which then does as `next` says, or for the home screen in a mode that began there.
  void LeaveForMap(GameContext::TypeLoadPopupSelectCampaign next);
  // The same from the revival popup, when the level has not been settled yet.
  void GiveUp(GameContext::TypeLoadPopupSelectCampaign next);
  // From a result screen to wherever the mode is started, with nothing opened there.
  void BackOutOfResult();
  // For the screen from which this level can be started again.
  void LeaveToRetry();
  // For the screen from which the trial flight began.
  void LeaveTrial();

  // Opens the pause popup, unless the moment does not allow it.
  void Pause(PauseCause cause);
  void Resume();

  void CacheDataEndless() { settlement.Settle({Haul::EndlessCounters}); }
  void CacheDataEngine() { settlement.Settle({Haul::Engines}); }
  void CacheItemEvent() { settlement.Settle({Haul::CampaignEventItems}); }

  bool CanShowPopupRate() const;

  // Each drops its item now, and again after each of its period.
  void DropItemHommingMissile();
  void DropItemLaser();
  void DropItemWaveCutter();
  void DropItemBomb();

  Ref<Object> popupPause;
  Ref<Object> popupLose;
  Ref<Object> popupWin;
  Ref<Object> popupRevival;
  Ref<Object> popupFinishTutorial;
  Ref<Object> popupClanWar;
  Ref<Object> popupIntroduceTutorial;
  Ref<PanelSkillController> skillControllerScript;

  Ref<Object> posAnchorLeft;
  Ref<Object> posAnchorRight;
  Ref<Object> posAnchorTop;
  Ref<Object> posAnchorBottom;
  Ref<Object> posAnchorTopLeft;
  Ref<Object> posAnchorBottomRight;
  Ref<Object> posAnchorTopRight;

  // Paused by the player.
  bool gameStopping = false;
  // The only sign that the level is over. A revival or a backup ship clears it again.
  bool gameFinished = false;
  bool playerReloading = false;
  bool playerStopMove = false;
  bool activeSkillIsPlaying = false;
  bool bossDead = false;
  // The level is won and its ending runs: a clan war's result reaches the server from the end scene.
  bool levelWon = false;
  bool useRevival = false;
  int numUseRevival = 0;
  // Whole seconds of real time.
  int timePlayLevel = 0;

  // A campaign level that is replayed too often drops less gold.
  bool isLimitPlayLevel = false;
  float rateDropByTimePlayLevel = 0;
  int numberEngineToday = 0;

  // For the stars.
  bool completeWithoutDying = true;
  int totalEnemyCanDie = 0;
  int numEnemyKilled = 0;

  // Collected, and saved when the level is settled.
  int collectItemNum = 0;
  std::vector<BaseEngine> listBaseEngines;
  int numberEnemyEndLessKilled = 0;
  int coinCollectEndless = 0;
  std::vector<int> listEnemyTypeDieEndless;
  LevelSettlement settlement;

  // The endless mode's special ammunition: whether it is on, its chance in percent, and its last roll.
  bool isFreezeAmmo = false;
  bool isFlameAmmo = false;
  bool isCriticalAmmo = false;
  float percentFreezeAmmo = 0;
  float percentFlameAmmo = 0;
  float percentCriticalAmmo = 0;

  // Seconds between the endless mode's timed drops. Negative: it is not repeated.
  float timeHommingMissile = -1;
  float timeLaser = -1;
  float timeWaveCutter = -1;
  float timeBomb = -1;

 private:
  void LimitReplays();
  void DropRepeatedly(Template item, float MainScene::* period);
  Routine TimePlayGame();

  void WalkBackKeyChain();
  void ReadTrialKeys();
  bool MayPause(PauseCause cause) const;

  void StopTime();
  Routine EndTutorial();
  Routine WinCampaign();
  Routine LoseCampaign();
  Routine EndEndless();
  Routine EndEvent();
  Routine EndTrial();
  Routine EndClanWar(bool won, float panelSeconds);
  Routine EndBossAssault(bool won);
  Routine EndExtra(bool won);
  Routine AwaitResult(bool won, float celebrationSeconds);

  static constexpr float kBackKeyLockSeconds = 0.2f;
  BackKey backKey{kBackKeyLockSeconds};
};

}  // namespace korvane
