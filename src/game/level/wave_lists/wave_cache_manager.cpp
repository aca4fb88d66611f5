/*
 * Builds the list of waves for a run, instantiates them ahead of play and clears them away
 * afterwards. OnStarted obtains the list, makes the first waves and fills the enemy pool with what
 * they need. After that, each wave start reported by the level manager drops finished waves and
 * makes one more, unless that is turned off. Two indexes walk the list separately, one for the
 * waves made and one for those started, and the second also picks the factor for enemy hit points.
 */
#include "game/level/wave_lists/wave_cache_manager.h"

#include "core/save/hask_cache_game.h"
#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/content/schema.h"
#include "engine/pool/pool.h"
#include "game/fight/base_enemy.h"
#include "game/fight/battle.h"
#include "game/fight/level_manager.h"
#include "game/fight/turn_manager.h"
#include "game/fight/wave_manager.h"
#include "game/level/boss_assault/boss_assault_info.h"
#include "game/level/boss_assault/data_boss_assault.h"
#include "game/level/turns/random_pool_utils.h"
#include "kit/const.h"
#include "online/pvp_data_helper.h"

namespace korvane {
namespace {

constexpr int MAX_INIT_WAVE = 10;
constexpr int kCollectionWaves = 12;

bool IsBossDifficulty(int difficulty) {
  return difficulty % DataBossAssault::kWavesPerBoss == 0;
}

// Not the one of the run before, where there is a choice.
int DrawAnotherBoss(int difficulty, int choices) {
  // Kept separately for each difficulty. With three designs and 1 stored, a draw of 1 is thrown
  // again; with a single design the loop is skipped, as it might never end.
  const save::StoredInt last = save::Int({"IndexBossLevel_", difficulty});
  int index = Random::Range(0, choices);
  while (choices > 1 && index == last.Get())
    index = Random::Range(0, choices);
  last.Set(index);
  return index;
}

}  // namespace

std::vector<int> ZigZag::Difficulties() const {
  std::vector<int> difficulties;
  // "1,1,2" gives 1, 1, 2: one entry for each wave, repeats included.
  for (const auto& piece : Split(zigzag, ',')) {
    const std::optional<int> difficulty = ParseInt(piece);
    if (!difficulty) throw ContentError("\"" + zigzag + "\" is no list of difficulties");
    difficulties.push_back(*difficulty);
  }
  return difficulties;
}

std::string WaveCacheManager::GetRandomZigZag() const {
  return DrawList().ToString();
}

std::string WaveCacheManager::GetRandomZigZagBossAssault() const {
  DataForLevel waves = DrawList();
  DataBossAssault bosses;
  for (MiniDataForLevel& wave : waves.miniDatas) {
    if (!IsBossDifficulty(wave.difficulty)) continue;
    const std::vector<Template>& designs = ContainerOf(wave.difficulty).gos;
    // Replaces the index from DrawList. The boss list gets the same one, so that both lists name
    // the same design.
    wave.index = DrawAnotherBoss(wave.difficulty, std::ssize(designs));
    bosses.miniDataBossAssaults.push_back(
        {.indexBoss = wave.index, .maxHp = BossAssaultInfo::OfWave(designs.at(wave.index))->maxHP});
  }
  HaskCacheGame::SetDataBossAssault(bosses.ToString());
  // Comes after the save, as it is handed no list of its own.
  DataBossAssault::ResumeSaved();
  return waves.ToString();
}

void WaveCacheManager::SetZigZag(std::string_view text) {
  dataForLevel = DataForLevel::CreateFromData(text);
  if (dataForLevel.miniDatas.empty()) dataForLevel = DrawList();
}

float WaveCacheManager::GetCurCoeff() const {
  int waves = 0;
  for (const ZigZag& row : zigZags) {
    // One more than the commas is the row's number of waves. Rows of 3 and 2 waves give totals of
    // 3 and 5, so index 3 still takes the first coeff and index 4 the second; past the last total
    // the last row holds.
    waves += 1 + std::ranges::count(row.zigzag, ',');
    if (waves >= curWaveIndexForStarting) return row.coeff;
  }
  return zigZags.back().coeff;
}

const GOContainer& WaveCacheManager::ContainerOf(int difficulty) const {
  const auto found = std::ranges::find(wavePrefabos, difficulty, &GOContainer::hardLevel);
  return found != wavePrefabos.end() ? *found : wavePrefabos.at(0);
}

void WaveCacheManager::OnStarted() {
  if (!levelManager) levelManager = LevelManager::Current();
  int wavesAtStart = IsMode(Mode::ClanWarCollection) ? kCollectionWaves : MAX_INIT_WAVE;
  if (IsMode(Mode::BossAssault)) {
    // The saved wave counts from 1, and 0 is read as 1. A saved 6 starts at index 5 and makes the
    // remaining 25 - 5 = 20 waves at once.
    curWaveIndexForCreating = std::max(HaskCacheGame::GetCurrentWaveBossAssault(), 1) - 1;
    wavesAtStart = kBossAssaultWaves - curWaveIndexForCreating;
  }
  // The list must be there first: sumWave is its length, CreateWave reads it, and PreloadEnemies
  // needs the counts that CreateWave gathers.
  InitZigZag();
  sumWave = std::ssize(dataForLevel.miniDatas);
  for (int i = 0; i < wavesAtStart; ++i)
    CreateWave();
  PreloadEnemies();
  levelManager->OnStartWave.Add(this, [this](int) { OnStartWave(); });
}

DataForLevel WaveCacheManager::DrawList() const {
  DataForLevel list;
  for (const ZigZag& row : zigZags) {
    for (const int difficulty : row.Difficulties()) {
      const int choices = std::ssize(ContainerOf(difficulty).gos);
      // The rows fix the order of difficulties; only the design within each is random.
      list.miniDatas.push_back({difficulty, Random::Range(0, choices)});
    }
  }
  return list;
}

void WaveCacheManager::InitZigZag() {
  if (!isEndless) {
    SetZigZag(PvPDataHelper::Instance().GetDataForPvP());
  } else if (IsMode(Mode::BossAssault)) {
    SetZigZag(HaskCacheGame::GetDataWaveBossAssault());
  } else {
    dataForLevel = DrawList();
  }
}

void WaveCacheManager::CreateWave() {
  const std::vector<MiniDataForLevel>& list = dataForLevel.miniDatas;
  // sumWave is set once at the start while InitZigZag may replace the list later, so the remainder
  // keeps the index inside a shorter one.
  const MiniDataForLevel entry = list.at(curWaveIndexForCreating % list.size());
  if (++curWaveIndexForCreating == sumWave) curWaveIndexForCreating = 0;

  // The list may come from the server or from another player.
  const GOContainer& container = ContainerOf(entry.difficulty);
  // An index outside the container falls back to its first design instead of throwing in at().
  const bool isKnown = entry.index >= 0 && entry.index < std::ssize(container.gos);
  const Ref<WaveManager> wave = Instantiate(container.gos.at(isKnown ? entry.index : 0), levelManager->object)
                                    ->GetComponent<WaveManager>();
  Log::Debug("waveInit: {}", wave->object->name);

  CountEnemies(wave);
  levelManager->AddWave(wave, container.waveTime);
  // Only waves that have started enter startedWaves, so DropFinishedWaves cannot touch those still
  // waiting.
  wave->OnStartWave.Add(this, [this, wave] { startedWaves.push_back(wave); });
  for (const Ref<TurnManager>& turn : wave->Turns())
    turn->OnInitEnemy.Add(this, [this](Ref<BaseEnemy> enemy) { OnInitEnemy(enemy); });
}

void WaveCacheManager::CountEnemies(Ref<WaveManager> wave) {
  for (const auto& [enemy, count] : RandomPoolUtils::CountEnemy(wave)) {
    auto entry = std::ranges::find(numberOfEnemy, enemy, &EnemyPoolInfo::enemy);
    if (entry == numberOfEnemy.end()) entry = numberOfEnemy.insert(entry, {enemy});
    // Waves with 4 and 7 of the same enemy leave 7 here, not 11.
    entry->maxQuantity = std::max(entry->maxQuantity, count);
  }
}

void WaveCacheManager::PreloadEnemies() {
  for (const auto& [enemy, needed] : numberOfEnemy) {
    const auto limit = std::ranges::find(limitOfEnemy, enemy, &EnemyPoolInfo::enemy);
    // A need of 12 with a limit of 8 preloads 8; without a limit the full need is made.
    const int count = limit == limitOfEnemy.end() ? needed : std::min(needed, limit->maxQuantity);
    Pool::Named(Const::enemyPoolName).Preload(enemy, count);
  }
}

// Enemies are children of their turn, so a wave stays until its last straggler has gone.
void WaveCacheManager::DropFinishedWaves() {
  std::erase_if(startedWaves, [this](const Ref<WaveManager>& wave) {
    if (!wave) return true;
    const bool isInUse = wave->IsRunning() || wave == levelManager->GetCurrentWave() ||
                         wave->object->GetComponentInChildren<BaseEnemy>();
    if (!isInUse) wave->object->Destroy();
    return !isInUse;
  });
}

void WaveCacheManager::OnStartWave() {
  if (curWaveIndexForStarting++ == sumWave) {
    curWaveIndexForStarting = 0;
    InitZigZag();
  }
  if (isNotAutoCreateWave) return;
  DropFinishedWaves();
  CreateWave();
}

void WaveCacheManager::OnInitEnemy(Ref<BaseEnemy> enemy) {
  auto entry = std::ranges::find(enemyToDefaultHP, enemy, &std::pair<Ref<BaseEnemy>, int>::first);
  if (entry == enemyToDefaultHP.end()) entry = enemyToDefaultHP.insert(entry, {enemy, enemy->maxHP});
  // From 200 hit points a coeff of 1.5 gives 300; when the same enemy comes back at 2 it gets 400,
  // not 600. Fractions are cut off.
  enemy->maxHP = static_cast<int>(GetCurCoeff() * entry->second);
  // A boss of the assault comes with what the saved run has left it.
  if (!IsMode(Mode::BossAssault)) enemy->currentHP = enemy->maxHP;
}

void WaveCacheManager::CheckContent() const {
  for (const ZigZag& row : zigZags) {
    for (const int difficulty : row.Difficulties()) {
      // With no container, ContainerOf would quietly use the first one, and of two it would find
      // only the earlier.
      if (std::ranges::count(wavePrefabos, difficulty, &GOContainer::hardLevel) != 1)
        throw ContentError(fmt::format("difficulty {} needs exactly one container", difficulty));
    }
  }
}

void ZigZag::Describe(Schema<ZigZag>& s) {
  s.Fields(FIELD(zigzag).Required(), FIELD(coeff));
}

void GOContainer::Describe(Schema<GOContainer>& s) {
  s.Fields(FIELD(waveTime), FIELD(hardLevel), FIELD(gos).Required());
  s.Check([](GOContainer& container) {
    for (const Template& wave : container.gos) {
      // CreateWave uses the WaveManager without testing for it.
      if (!wave.GetComponent<WaveManager>() || wave.Root()->ChildCount() == 0)
        throw ContentError(wave.Name() + " is no wave with turns");
    }
  });
}

void WaveCacheManager::EnemyPoolInfo::Describe(Schema<EnemyPoolInfo>& s) {
  s.Fields(FIELD(enemy).Required(), FIELD(maxQuantity));
}

void WaveCacheManager::Describe(Schema<WaveCacheManager>& s) {
  s.Base<Component>().Fields(FIELD(isEndless), FIELD(background), FIELD(isNotAutoCreateWave),
                             FIELD(zigZags).Required(), FIELD(wavePrefabos).Required(), FIELD(limitOfEnemy));
  s.Check([](WaveCacheManager& cache) { cache.CheckContent(); });
}
REGISTER_COMPONENT(WaveCacheManager);

}  // namespace korvane
