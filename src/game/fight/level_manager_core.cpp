/*
 * Holds the score and the records of kills, which are static and so outlive a level: each new
 * level must clear them as it is created.
 */
#include "game/fight/level_manager_core.h"

namespace korvane {

RUN_WIDE(LevelManagerCore::enemyKilled, LevelManagerCore::enemySpawned, LevelManagerCore::lastTimeEnemyDie);
ON_RUN_END {
  LevelManagerCore::SetScore(0);
}

// The score is stored even when no level exists, as may be so at a run's end; only the event needs
// a level.
void LevelManagerCore::SetScore(int value) {
  score = value;
  if (const Ref<LevelManagerCore> level = Instance()) level->OnScoreChange.Raise(value);
}

void LevelManagerCore::OnCreated() {
  Singleton::OnCreated();
  lastTimeEnemyDie = -1;
  SetScore(0);
  enemyKilled.clear();
  enemySpawned.clear();
}

}  // namespace korvane
