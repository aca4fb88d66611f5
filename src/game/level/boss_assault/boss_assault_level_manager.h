// The level of a boss-assault run. It shows the run's backdrop and wave, saves each wave that is reached, and
// ends the level after the last. The waves themselves come from the WaveCacheManager on the same object.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace korvane {

class BossAssaultLevelManager : public Component {
 public:
  static void Describe(Schema<BossAssaultLevelManager>& s);
  // Draws what the day's run still lacks from this level's template, and readies the run for a visit.
  static void PrepareRun(const Template& level);

  void OnEnabled() override;
  void OnStarted() override;
  void OnDisabled() override;

 private:
  void OnNextWave(int endedWave);
  void EnterWave();

  // The worlds whose backdrops a run may have.
  std::vector<int> listBG;
  // For each boss, the world whose strength the waves before it have.
  std::vector<int> stageWorlds;
  int waveCache = 1;
};

}  // namespace korvane
