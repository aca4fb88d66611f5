// One part of a wave: after its delay it sends enemies along a path, and it ends when they are all dead or
// its time is up. Subclasses do the spawning, as children of the turn, and hand each enemy to InitEnemy.
#pragma once

#include <vector>

#include "kit/delay.h"

namespace korvane {

class BaseEnemy;
struct MiniTurn;

class TurnManager : public Component {
 public:
  // Gives totalEnemy.
  virtual int StartCountDelayTurn();
  // The last one ends the turn, and perhaps the wave, inside this call.
  void CountDownEnemy();

  bool IsRunning() const { return isRunning; }
  int EnemyRemain() const { return enemyRemain; }
  const std::vector<Ref<BaseEnemy>>& GetEnemyList() const { return enemyList; }

  static void Describe(Schema<TurnManager>& s);

  Template path;
  float timeToBegin = 0;
  // Counted from the turn's begin; no limit unless it is above 0.
  float timeToEnd = -1;
  float timeToNextEnemy = 0.5f;
  int totalEnemy = 0;
  int uid = 0;
  Event<> endTurnEvent;
  Event<Ref<BaseEnemy>> OnInitEnemy;

 protected:
  // Overrides call this before they spawn, since an enemy may die at once.
  virtual void BeginTurn();
  virtual void EndTurn();
  void InitEnemy(Ref<BaseEnemy> enemy, const MiniTurn& miniTurn);
  // Runs the time-out actions of those that are left.
  void ForceRemoveSurvivors();

  bool isRunning = false;
  std::vector<Ref<BaseEnemy>> enemyList;

 private:
  int enemyRemain = -1;
  int enemyIndex = 0;
  DisposableCoroutine checkEndTurnByTime;
};

}  // namespace korvane
