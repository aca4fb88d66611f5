/*
 * Runs a wave from its first turn to its last. StartWave sets off the routine that numbers and
 * starts the turns, and the turns report back through OnTurnEnded, which closes the wave once the
 * count of ended turns matches the list. Closing it moves the level on, and in a clan-war
 * collection level also counts towards the win.
 */
#include "game/fight/wave_manager.h"

#include "engine/content/schema.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/battle.h"
#include "game/fight/level_manager.h"
#include "game/fight/main_scene.h"
#include "game/fight/player_controller.h"
#include "game/fight/player_init.h"
#include "game/fight/turn_manager.h"
#include "kit/const.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr int kCollectionWaves = 12;
constexpr float kCollectionWinDelay = 1;
constexpr float kCollectionResultDelay = 6.5f;

// Waves ended in a clan-war collection level.
int count = 0;
RUN_WIDE(count);

}  // namespace

void WaveManager::StartWave() {
  OnStartWave.Raise();
  uid = Const::GetWaveID(LevelManager::Current()->currentWave);
  if (IsDelayWave()) return;
  isRunning = true;
  StartRoutine(StartAllTurn());
}

void WaveManager::AddTurn(Ref<TurnManager> turn) {
  // A turn listed twice would end only once, and TurnRemain would never reach 0.
  if (std::ranges::find(mTM, turn) == mTM.end()) mTM.push_back(turn);
}

void WaveManager::OnTurnEnded() {
  ++turnsEnded;
  if (TurnRemain() != 0 || !isRunning) return;
  EndWave();
  isRunning = false;
}

void WaveManager::OnCreated() {
  // The count is shared by all waves, so creating one starts it again from 0.
  count = 0;
  mTM = object->GetComponentsInChildren<TurnManager>();
}

Routine WaveManager::StartAllTurn() {
  // The size is read on each pass, so a turn added while the routine waits between frames is
  // started too.
  for (int i = 0; i < std::ssize(mTM); ++i) {
    mTM[i]->uid = Const::GetTurnID(i, uid);
    mTM[i]->StartCountDelayTurn();
    if (StartTurnAsync) co_await NextFrame();
  }
}

void WaveManager::EndWave() {
  LevelManager::Instance()->NextWave();
  OnEndWave.Raise();
  if (IsMode(Mode::ClanWarCollection)) CountCollectionWave();
}

void WaveManager::CountCollectionWave() {
  // Equal only once, so a thirteenth wave does not win again.
  if (++count != kCollectionWaves) return;
  MainScene::Instance()->levelWon = true;
  Delay(
      this, kCollectionWinDelay, [] { AllPlayerManager::LocalPlayer()->playerControllerScript->PlayerWin(); },
      TimeKind::Real);
  const auto showResult = [] {
    Online::Picks().winCollection = true;
    MainScene::Instance()->LoadNewSceneFromMain("ClanWarEndGame");
  };
  // Both delays count from now: the result scene loads 5.5 seconds after PlayerWin.
  Delay(this, kCollectionResultDelay, showResult, TimeKind::Real);
}

void WaveManager::Describe(Schema<WaveManager>& s) {
  s.Base<Component>().Fields(FIELD(StartTurnAsync));
  s.Check([](WaveManager& wave) {
    for (const Ref<TurnManager>& turn :
         wave.object->GetComponentsInChildren<TurnManager>(Inactive::Include)) {
      const bool willRun =
          turn->object->Parent() == wave.object && turn->object->IsActiveSelf() && turn->IsEnabled();
      // A turn that is disabled never begins and so would hold the wave open. It must sit directly
      // below the wave because it looks for the WaveManager on its parent when it ends.
      if (!willRun || turn->timeToBegin < 0) {
        throw ContentError(turn->object->name +
                           " must be an active, enabled child of its wave, and begin at 0 or later");
      }
    }
  });
}
REGISTER_COMPONENT(WaveManager);

}  // namespace korvane
