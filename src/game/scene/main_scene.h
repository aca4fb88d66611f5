// The hub of a level's scene: whether the level is still being played, and what has happened in it.
#pragma once

#include <vector>

#include "kit/singleton.h"

namespace korvane {

class MainScene : public Singleton<MainScene> {
 public:
  static void Describe(Schema<MainScene>& s);

  // The end of the level has begun.
  bool gameFinished = false;
  bool gameStopping = false;
  bool bossDead = false;

  int numEnemyKilled = 0;
  // Enemies other than hazards that died, by any cause, before the level ended.
  int totalEnemyCanDie = 0;
  int numberEnemyEndLessKilled = 0;
  std::vector<int> listEnemyTypeDieEndless;
};

}  // namespace korvane
