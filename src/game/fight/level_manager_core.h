// What a level keeps count of, and the event by which its end is announced.
#pragma once

#include <map>

#include "core/singleton.h"

namespace korvane {

class WaveManager;

NAMED_ENUM(GameStateType, Playing, GameOver, Victory, StopFromServer);

class LevelManagerCore : public PlmSingleton<LevelManagerCore> {
 public:
  static int Score() { return score; }
  static void SetScore(int value);
  // States are announced and never stored: if this changed, a revival would announce Playing, which the
  // scene would take for the end of the level. IsLevelPlaying() tells whether a level is over.
  GameStateType GameState() const { return GameStateType::Playing; }

  virtual void NextWave() = 0;
  virtual void NextWaveTime() = 0;
  virtual void EndLevel() = 0;
  virtual Ref<WaveManager> GetCurrentWave() const = 0;

  void OnCreated() override;

  Event<int> OnScoreChange;
  Event<GameStateType> OnGameStateChange;

  // By the enemies' ID.
  static inline std::map<std::string, int> enemyKilled;
  static inline std::map<std::string, int> enemySpawned;
  // Scaled time of the player's last kill.
  static inline float lastTimeEnemyDie = -1;

 private:
  static inline int score = 0;
};

}  // namespace korvane
