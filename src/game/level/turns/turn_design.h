// A turn of scripted enemies: it spawns one at each listed offset and hands it its script.
#pragma once

#include <vector>

#include "game/fight/turn_manager.h"
#include "game/level/enemy/base_enemy_ai.h"

namespace korvane {

// What is left out stays as the enemy has it.
struct MiniTurnExLevelInGame : MiniTurn {
  static void Describe(Schema<MiniTurnExLevelInGame>& s);

  std::optional<EFirstProperty> propertyFirst = EFirstProperty{};
  std::optional<std::vector<DataTweenGoToPoint>> tweenGoTPoint;
  std::optional<AttrSetPath> attrSetPath;
  // Without any, one enemy at the turn's own position.
  std::vector<Vec2> startPosition;
};

class TurnDesign : public TurnManager {
 public:
  void OnCreated() override;
  static void Describe(Schema<TurnDesign>& s);

 protected:
  void BeginTurn() override;

 private:
  void SpawnNext();
  void BeforeBaseEnemyExecute(BaseEnemyAI& enemy, const MiniTurnExLevelInGame& group) const;

  std::vector<MiniTurnExLevelInGame> listMiniTurn;
  size_t currentGroup = 0;
  size_t nextInGroup = 0;
};

}  // namespace korvane
