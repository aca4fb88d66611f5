/*
 * Carries a boss-assault run from visit to visit through the saved game. PrepareRun works on the
 * level's template and draws a backdrop or waves only where none are saved, so a later visit
 * continues the same run. In the level, OnStarted takes up the saved wave. After that each
 * OnNextWave that counts saves the next wave, then brings the boss's hit points up to date, then
 * shows the wave.
 */
#include "game/level/boss_assault/boss_assault_level_manager.h"

#include "core/save/hask_cache_game.h"
#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/ui/label.h"
#include "game/fight/backgrounds/change_background.h"
#include "game/fight/battle.h"
#include "game/fight/hud/panel_ui_top.h"
#include "game/fight/level_manager.h"
#include "game/level/boss_assault/boss_assault_info.h"
#include "game/level/boss_assault/data_boss_assault.h"
#include "game/level/wave_lists/wave_cache_manager.h"

namespace korvane {
namespace {

constexpr int kLastWave = WaveCacheManager::kBossAssaultWaves;
constexpr int kWavesPerBoss = DataBossAssault::kWavesPerBoss;

// Throws on content that would break the run. Waves 5, 10, 15, 20 and 25 need a difficulty
// divisible by 5, the others one that is not. A boss without hit points would be taken for beaten
// by RefreshSaved and skipped.
void CheckRun(const WaveCacheManager& cache) {
  const DataForLevel run = DataForLevel::CreateFromData(cache.GetRandomZigZag());
  if (std::ssize(run.miniDatas) != kLastWave) throw ContentError("a run needs 25 waves");
  for (int wave = 1; wave <= kLastWave; ++wave) {
    const int difficulty = run.miniDatas[wave - 1].difficulty;
    const bool isBoss = wave % kWavesPerBoss == 0;
    if (isBoss != (difficulty % kWavesPerBoss == 0))
      throw ContentError("every fifth difficulty, and no other, must be a multiple of 5");
    if (!isBoss) continue;
    for (const Template& design : cache.ContainerOf(difficulty).gos) {
      const Ref<BossAssaultInfo> info = BossAssaultInfo::OfWave(design);
      if (!info || info->maxHP < 1) throw ContentError(design.Name() + " needs a boss with its own hp");
    }
  }
}

}  // namespace

USES_ASSETS("term", "mode_wave_number");

void BossAssaultLevelManager::Describe(Schema<BossAssaultLevelManager>& s) {
  s.Base<Component>().Fields(FIELD(listBG).Required(), FIELD(stageWorlds).Required());
}
REGISTER_COMPONENT(BossAssaultLevelManager);

void BossAssaultLevelManager::PrepareRun(const Template& level) {
  if (HaskCacheGame::GetCurrentIndexBG() == -1) {
    const int backdrops = std::ssize(level.GetComponent<BossAssaultLevelManager>()->listBG);
    HaskCacheGame::SetCurrentIndexBG(Random::Range(0, backdrops));
  }
  // Saved waves are not drawn again, because the saved wave number refers to them.
  if (!HaskCacheGame::GetDataWaveBossAssault().empty()) return DataBossAssault::ResumeSaved();
  const WaveCacheManager& cache = *level.GetComponent<WaveCacheManager>();
  CheckRun(cache);
  HaskCacheGame::SetDataWaveBossAssault(cache.GetRandomZigZagBossAssault());
}

void BossAssaultLevelManager::OnEnabled() {
  LevelManager::OnNextWave.Add(this, [this](int endedWave) { OnNextWave(endedWave); });
}

void BossAssaultLevelManager::OnStarted() {
  // The index may have come from the server.
  const int index = HaskCacheGame::GetCurrentIndexBG();
  // An index outside the list falls back to the first backdrop, so the list needs at least one.
  ChangeBackground::Instance()->SetWorld(listBG.at(index >= 0 && index < std::ssize(listBG) ? index : 0));
  waveCache = std::max(HaskCacheGame::GetCurrentWaveBossAssault(), 1);
  PanelUITop::Instance()->lwaveAssault->object->SetActive(true);
  EnterWave();
}

void BossAssaultLevelManager::OnDisabled() {
  LevelManager::OnNextWave.Remove(this);
}

void BossAssaultLevelManager::OnNextWave(int endedWave) {
  // The level's start and its empty opening wave are announced too.
  if (endedWave < 1 || IsLevelFinished()) return;
  // The count goes by waveCache; endedWave only filters announcements. It is saved before the test
  // below, so ending wave 25 leaves 26 in the save.
  HaskCacheGame::SetCurrentWaveBossAssault(++waveCache);
  if (waveCache > kLastWave) return LevelManager::Current()->EndLevel();
  // A boss wave with no hit points saved counts as beaten, so the boss gets its own before it appears.
  DataBossAssault::ResumeSaved();
  // Read after ResumeSaved, which works from the wave saved above and may just have written these
  // hit points.
  HaskCacheGame::currentHPBossAssaultCache = HaskCacheGame::GetCurrentHPBossAssault();
  EnterWave();
}

void BossAssaultLevelManager::EnterWave() {
  // A finished run, saved as 26, still shows 25. Waves 1 to 5 take stageWorlds[0] and 21 to 25
  // take stageWorlds[4], so five entries are needed.
  const int wave = std::min(waveCache, kLastWave);
  LevelManager::Current()->world = stageWorlds.at((wave - 1) / kWavesPerBoss);
  PanelUITop::Instance()->lwaveAssault->SetTerm("mode_wave_number", {{"wave", wave}});
}

}  // namespace korvane
