// Feeds the runner of a streamed level: endless, boss assault, clan-war collection or a match. It makes the
// waves of a list a few ahead of play and drops those that are over, and it scales every enemy's hit points
// by how far the run has come. The list is drawn here, read from the saved run, or agreed for the match.
#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"
#include "game/level/wave_lists/data_for_level.h"
#include "online/wave_set.h"

namespace korvane {

class BaseEnemy;
class LevelManager;
class WaveManager;

// A stretch of a run.
struct ZigZag {
  static void Describe(Schema<ZigZag>& s);
  // Throws on a piece that is no number.
  std::vector<int> Difficulties() const;

  // The difficulty of each wave, as "1,1,2,3".
  std::string zigzag;
  float coeff = 1;
};

// The waves of one difficulty.
struct GOContainer {
  static void Describe(Schema<GOContainer>& s);

  // Above 0 in a 2v2 level, whose waves follow each other by the clock, and nowhere else.
  float waveTime = -1;
  int hardLevel = 0;
  std::vector<Template> gos;
};

class WaveCacheManager : public Component, public WaveSet {
 public:
  struct EnemyPoolInfo {
    static void Describe(Schema<EnemyPoolInfo>& s);

    Template enemy;
    int maxQuantity = 0;
  };

  static constexpr int kBossAssaultWaves = 25;

  static void Describe(Schema<WaveCacheManager>& s);

  // These two may be asked of a template. The second also saves the new run's boss list.
  std::string GetRandomZigZag() const override;
  std::string GetRandomZigZagBossAssault() const;

  // A text without a usable list is replaced by a fresh draw.
  void SetZigZag(std::string_view text);
  float GetCurCoeff() const;
  // The first container, for a difficulty that has none.
  const GOContainer& ContainerOf(int difficulty) const;

  void OnStarted() override;

  // The scene's, unless it is set before the start.
  Ref<LevelManager> levelManager;
  // For the level of a match to put up.
  Template background;

 private:
  DataForLevel DrawList() const;
  void InitZigZag();
  void CreateWave();
  void CountEnemies(Ref<WaveManager> wave);
  void PreloadEnemies();
  void DropFinishedWaves();
  void OnStartWave();
  void OnInitEnemy(Ref<BaseEnemy> enemy);
  void CheckContent() const;

  // Otherwise the list is the one of the match.
  bool isEndless = false;
  // Only the waves of the start are made.
  bool isNotAutoCreateWave = false;
  std::vector<ZigZag> zigZags;
  std::vector<GOContainer> wavePrefabos;
  std::vector<EnemyPoolInfo> limitOfEnemy;

  DataForLevel dataForLevel;
  int sumWave = 0;
  int curWaveIndexForCreating = 0;
  int curWaveIndexForStarting = -1;
  std::vector<Ref<WaveManager>> startedWaves;
  // As each pooled enemy first came, so that the factor is never applied twice.
  std::vector<std::pair<Ref<BaseEnemy>, int>> enemyToDefaultHP;
  // The most that one wave needs, in the order of first appearance.
  std::vector<EnemyPoolInfo> numberOfEnemy;
};

}  // namespace korvane
