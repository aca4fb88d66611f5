// What a turn tells each of the game's enemies and bosses besides its first path.
#pragma once

#include "core/save/hask_cache_game.h"
#include "game/fight/base_enemy.h"

namespace korvane {

class EnemyData : public BaseEnemy {
 public:
  static void Describe(Schema<EnemyData>& s);

  // As the endless mode's quests count it.
  HaskCacheGame::EnemyEnum enemyType = HaskCacheGame::EnemyEnum::None;

  // For the actions ChangeSpeed and Pause.
  float newSpeed = 2;
  float timeActionPause = 3;
  // The second path, and where it is placed.
  Template newPath_Loop;
  Vec3 posStartPathLoop{0};
  bool syncAnimation = false;

 protected:
  // What the mode and the campaign's difficulty multiply hit points by; nothing where they do not.
  static std::optional<float> DifficultyMultiplier();
  // Flies to the second path and along it.
  void FollowSecondPath();
};

}  // namespace korvane
