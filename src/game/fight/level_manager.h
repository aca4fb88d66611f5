// Runs a level's waves one after another and announces the victory. Ordinarily a wave follows when the one
// before has ended; once a wave has been added with a duration, they follow each other by the clock.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "game/fight/level_manager_core.h"
#include "kit/delay.h"

namespace korvane {

class BaseEnemy;

class LevelManager : public LevelManagerCore {
 public:
  // Instance(), as this class.
  static Ref<LevelManager> Current() { return Instance().As<LevelManager>(); }

  // A timed wave is left where it is in the tree; any other becomes a child of the level.
  void AddWave(Ref<WaveManager> wave, float waveTime = 0);
  Ref<WaveManager> GetWave(int index) const { return mWM.at(index); }
  int WaveCount() const { return static_cast<int>(mWM.size()); }

  void NextWave() override;
  void NextWaveTime() override;
  void EndLevel() override;
  Ref<WaveManager> GetCurrentWave() const override;

  // What the battle's higher layers prepare as a level starts, from the templates built in its scene, so that
  // no frame of the fight stops for it: the names that its bosses give the boss bar. Filled at load.
  using Preparer = std::function<void(const std::vector<Ref<Object>>& built)>;
  static bool PrepareAlsoWith(Preparer prepare);
  // After those and the fight's own hidden popups: the popups of the higher layers' registries that the
  // fight's end opens, built hidden. Filled at load.
  static bool ReadyPopupsWith(std::function<void()> ready);

  static void OnEnemySpawned(const std::string& id);
  static void OnEnemyDie(const std::string& id, int enemyScore);

  void OnCreated() override;
  void OnStarted() override;
  // A fight moves without the player's input: while its clock runs, the window paints every frame.
  void OnFrame() override;
  void OnDestroyed() override;
  static void Describe(Schema<LevelManager>& s);

  static inline std::vector<Ref<BaseEnemy>> aliveEnemy;
  // With the index of the wave that has ended: -1 before the first.
  static inline Event<int> OnNextWave;
  Event<int> OnStartWave;
  int currentWave = -1;
  // Whose rows of the enemy table count for enemies that name no world of their own.
  int world = 1;

 private:
  struct TimedWave {
    Ref<WaveManager> wave;
    float seconds;
  };

  void BuildWaves();
  Routine StartWaveOnFirstUpdate();
  void StartNext(Ref<WaveManager> wave);
  void AwaitLastEnemy();

  // Built when the level starts, after any waves that are children already.
  std::vector<Template> waves;
  std::vector<Ref<WaveManager>> mWM;
  Subscription countEnemy;

  bool isTimed = false;
  std::deque<TimedWave> waveWithTime;
  Ref<WaveManager> currentWaveWithTime;
  DisposableCoroutine countWaveTimeStream;
};

}  // namespace korvane
