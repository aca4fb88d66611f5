#include "game/fight/level_manager.h"

#include "core/tables/level_sheets.h"
#include "engine/content/content_file.h"
#include "engine/content/pending_templates.h"
#include "engine/content/schema.h"
#include "engine/scene/run.h"
#include "engine/scene/timers.h"
#include "engine/ui/label.h"
#include "game/fight/battle.h"
#include "game/fight/main_scene.h"
#include "game/fight/wave_manager.h"
#include "online/coop/connect_manager.h"

namespace korvane {
namespace {

// Filled as the program starts, and kept across runs.
std::vector<LevelManager::Preparer>& Preparers() {
  static std::vector<LevelManager::Preparer> preparers;
  return preparers;
}

// Filled as the program starts, and kept across runs.
std::vector<std::function<void()>>& Readiers() {
  static std::vector<std::function<void()>> readiers;
  return readiers;
}

// The letters of the texts that the fight shows in its frames: the scene's and those of the templates that
// it has built (an enemy's or a boss's words). They come first, so that they share the fewest pages of the
// atlas and the fewest draw calls.
void PrepareFightLetters(const std::vector<Ref<Object>>& built) {
  PrepareLabelGlyphs();
  for (const Ref<Object>& tree : built)
    PrepareGlyphsOf(*tree);
}

// Of the popups that the fight opens, which wait hidden: the revival, the pause, and those that follow the
// fight's end.
void PrepareHiddenPopups() {
  const Ref<MainScene> scene = MainScene::Instance();
  if (!scene) return;
  for (const Ref<Object>& popup :
       {scene->popupRevival, scene->popupPause, scene->popupWin, scene->popupLose, scene->popupClanWar,
        scene->popupFinishTutorial, scene->popupIntroduceTutorial}) {
    if (popup) PrepareGlyphsOf(*popup);
  }
}

}  // namespace

ON_RUN_END {
  LevelManager::aliveEnemy.clear();
  LevelManager::OnNextWave.Clear();
}

void LevelManager::AddWave(Ref<WaveManager> wave, float waveTime) {
  if (waveTime > 0) {
    isTimed = true;
    waveWithTime.push_back({wave, waveTime});
  } else {
    wave->object->SetParent(object);
    mWM.push_back(wave);
  }
}

void LevelManager::NextWave() {
  if (isTimed) return;
  OnNextWave.Raise(currentWave);
  if (currentWave + 1 < WaveCount()) {
    StartNext(GetWave(currentWave + 1));
  } else {
    AwaitLastEnemy();
  }
}

void LevelManager::NextWaveTime() {
  if (!isTimed) return;
  OnNextWave.Raise(currentWave);
  if (waveWithTime.empty()) return EndLevel();
  const TimedWave next = waveWithTime.front();
  waveWithTime.pop_front();
  currentWaveWithTime = next.wave;
  StartNext(next.wave);
  countWaveTimeStream.Dispose();
  countWaveTimeStream = Delay(this, next.seconds, [this] { NextWaveTime(); }, TimeKind::Real);
}

void LevelManager::EndLevel() {
  OnGameStateChange.Raise(GameStateType::Victory);
}

Ref<WaveManager> LevelManager::GetCurrentWave() const {
  if (isTimed) return currentWaveWithTime;
  if (mWM.empty()) return {};
  return GetWave(currentWave >= 0 && currentWave < WaveCount() ? currentWave : 0);
}

bool LevelManager::PrepareAlsoWith(Preparer prepare) {
  Preparers().push_back(std::move(prepare));
  return true;
}

bool LevelManager::ReadyPopupsWith(std::function<void()> ready) {
  Readiers().push_back(std::move(ready));
  return true;
}

void LevelManager::OnEnemySpawned(const std::string& id) {
  ++enemySpawned[id];
}

void LevelManager::OnEnemyDie(const std::string& id, int enemyScore) {
  ++enemyKilled[id];
  lastTimeEnemyDie = Time::Now();
  SetScore(Score() + enemyScore);
}

void LevelManager::OnCreated() {
  LevelManagerCore::OnCreated();
  aliveEnemy.clear();
}

void LevelManager::OnStarted() {
  BuildWaves();
  // The waves name their enemies, which name their shots and parts: all are built now, not at first use.
  BuildPendingTemplates();
  // And what they read as they first come, and the letters of every text, so that no frame of the fight
  // stops to read a file or draw a glyph.
  DataEnemySheet::GetDictionary();
  ReadContentFiles();
  PrepareFightLetters(TemplatesBuiltInScene());
  for (const Preparer& prepare : Preparers())
    prepare(TemplatesBuiltInScene());
  PrepareHiddenPopups();
  for (const std::function<void()>& ready : Readiers())
    ready();
  mWM = object->GetComponentsInChildren<WaveManager>();
  StartRoutine(StartWaveOnFirstUpdate());
}

void LevelManager::OnFrame() {
  if (Time::Scale() > 0) Run::KeepAwake();
}

void LevelManager::OnDestroyed() {
  if (IsMode(Mode::PVP2vs2)) ConnectManager::ForgetEnemies();
}

void LevelManager::BuildWaves() {
  for (const Template& wave : waves)
    Instantiate(wave, object);
}

Routine LevelManager::StartWaveOnFirstUpdate() {
  co_await NextFrame();
  NextWave();
}

void LevelManager::StartNext(Ref<WaveManager> wave) {
  ++currentWave;
  wave->StartWave();
  OnStartWave.Raise(currentWave);
}

void LevelManager::AwaitLastEnemy() {
  countEnemy.Cancel();
  countEnemy = EveryFrame(this, [this] {
    std::erase_if(aliveEnemy, [](const Ref<BaseEnemy>& enemy) { return !enemy; });
    // A finished scene would ignore the victory, and a revival may yet resume the level.
    if (!aliveEnemy.empty() || IsLevelFinished()) return;
    countEnemy.Cancel();
    EndLevel();
  });
}

void LevelManager::Describe(Schema<LevelManager>& s) {
  s.Base<Component>().Fields(FIELD(world), FIELD(waves));
  s.Operations(OP(NextWave), OP(EndLevel));
  s.Check([](LevelManager& level) {
    for (const Template& wave : level.waves) {
      if (!wave.GetComponent<WaveManager>()) throw ContentError(wave.Name() + " is no wave");
      if (wave.Root()->ChildCount() == 0)
        throw ContentError(wave.Name() + " has no turns and would never end");
    }
  });
}
REGISTER_COMPONENT(LevelManager);

}  // namespace korvane
