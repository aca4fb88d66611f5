// The turn that the game's waves are made of. It spawns its groups one enemy after another, either a number
// of times where it stands or once at each listed offset, and may change the background's speed.
#pragma once

#include <vector>

#include "game/fight/mini_turn.h"
#include "game/fight/turn_manager.h"

namespace korvane {

class EnemyData;

struct MiniTurnLevelInGame : MiniTurn {
  // From the turn's position, one for each enemy; never empty.
  std::vector<Vec2> StartOffsets() const;
  static void Describe(Schema<MiniTurnLevelInGame>& s);

  float newSpeed = 2;
  float timePauseAction = 3;
  Template newPath;
  Vec3 posStartPathNew{0};
  bool syncAnimation = false;
  bool enemyStartByNumber = true;
  int number = 1;
  // Counts only without enemyStartByNumber.
  bool enemyStartByPosition = false;
  std::vector<Vec2> startPosition;
};

struct ChangeDurationCamera {
  static void Describe(Schema<ChangeDurationCamera>& s);

  bool changeSpeedCamera = false;
  // Unless a wave says otherwise, the pace of a ship in place, reached over three seconds.
  float speedBG = 2;
  float speedDecor = 2.6f;
  float timeChange = 3;
};

class TurnDesignOrlenda1 : public TurnManager {
 public:
  void OnCreated() override;
  static void Describe(Schema<TurnDesignOrlenda1>& s);

  std::vector<MiniTurnLevelInGame> listMiniTurn;

 protected:
  void BeginTurn() override;
  // Before the enemy is restarted. `spawnIndex` counts through all the groups.
  virtual void SetDataToEnemy(EnemyData& enemy, const MiniTurnLevelInGame& group, int spawnIndex);

 private:
  struct Spawn {
    int group;
    Vec2 offset;
  };

  void SpawnNext();
  void ChangeDurationBackGround();

  ChangeDurationCamera changeDurationCamera;
  std::vector<Spawn> spawns;
  int nextSpawn = 0;
};

}  // namespace korvane
