// Turns that belong to no wave. They stand ready below the scene's registry, and a boss starts one by name to
// summon its minions. When those are gone the turn can be started again.
#pragma once

#include <map>

#include "core/singleton.h"
#include "game/fight/mini_turn.h"
#include "game/fight/turn_manager.h"

namespace korvane {

struct MiniTurnEx1 : MiniTurn {
  static void Describe(Schema<MiniTurnEx1>& s);

  int number = 1;
};

class FreeTurnOrlenda : public TurnManager {
 public:
  // Begins at once. Gives 0 while it is still running.
  int StartCountDelayTurn() override;

  void OnFrame() override;
  static void Describe(Schema<FreeTurnOrlenda>& s);

  Ref<Object> target;

 private:
  void BeginTurn() override;
  void EndTurn() override;
  void SpawnNext();

  // The turn moves with its target, and so do the enemies below it.
  bool followTarget = false;
  bool followTargetLerp = true;
  float followSpeed = 2;
  // Otherwise they appear at the turn's own place.
  bool spawnInTarget = false;
  std::vector<MiniTurnEx1> listMiniTurn;
  // For each enemy's EnemyData.
  float newSpeed = 2;
  float timePauseAction = 3;
  Template newPath;
  Vec3 posStartPathNew{0};
  bool syncAnimation = false;

  // The group of each enemy that is still to come, the next one last.
  std::vector<int> groupsToSpawn;
};

class FreeWaveOrlenda : public Singleton<FreeWaveOrlenda> {
 public:
  // Starts the first idle turn of that name. Without a target the turn keeps its own.
  void StartTurn(std::string_view name, Ref<Object> target = {});
  static void StartTurn(FreeTurnOrlenda& turn, Ref<Object> target = {});

  void OnCreated() override;

 private:
  std::map<std::string, std::vector<Ref<FreeTurnOrlenda>>, std::less<>> allTurn;
};

using FreeTurn = FreeTurnOrlenda;
using FreeWave = FreeWaveOrlenda;

}  // namespace korvane
