/*
 * Spawns scripted enemies one by one from a list of groups. OnCreated settles how many there will
 * be, BeginTurn starts a timer for that many calls, and SpawnNext moves two cursors through groups
 * and offsets, so the count and the list must agree.
 */
#include "game/level/turns/turn_design.h"

#include "engine/content/schema.h"
#include "engine/pool/pool.h"
#include "kit/const.h"

namespace korvane {

void TurnDesign::OnCreated() {
  for (MiniTurnExLevelInGame& group : listMiniTurn) {
    // An empty list becomes a single zero offset, so that the count and SpawnNext need no special
    // case: groups with 0 and 3 offsets make 4 enemies.
    if (group.startPosition.empty()) group.startPosition.emplace_back(0);
    totalEnemy += static_cast<int>(group.startPosition.size());
  }
}

void TurnDesign::BeginTurn() {
  TurnManager::BeginTurn();
  DoActionEveryTime(this, timeToNextEnemy, [this] { SpawnNext(); }, {.count = totalEnemy});
}

void TurnDesign::SpawnNext() {
  const MiniTurnExLevelInGame& group = listMiniTurn.at(currentGroup);
  const Vec3 position = object->Position() + Vec3(group.startPosition.at(nextInGroup), 0);
  // Offsets of 2 and 1 are visited as (0, 0), (0, 1), (1, 0). The cursors only move forward, so
  // the list is run through once.
  if (++nextInGroup == group.startPosition.size()) {
    ++currentGroup;
    nextInGroup = 0;
  }
  const Ref<Object> spawned =
      Pool::Named(Const::enemyPoolName).Spawn(group.enemyPrefab, position, object->Rotation(), object);
  const Ref<BaseEnemyAI> enemy = spawned->GetComponent<BaseEnemyAI>();
  // The script has to be in place before InitEnemy sets the enemy going with it.
  BeforeBaseEnemyExecute(*enemy, group);
  InitEnemy(enemy, group);
}

void TurnDesign::BeforeBaseEnemyExecute(BaseEnemyAI& enemy, const MiniTurnExLevelInGame& group) const {
  if (group.propertyFirst) enemy.SetupFirstProperty(*group.propertyFirst);
  if (group.tweenGoTPoint) enemy.tweenGoPoint = *group.tweenGoTPoint;
  if (!group.attrSetPath) return;
  enemy.attrSetPath = *group.attrSetPath;
  // Comes after the copy, which would otherwise overwrite the turn's own path.
  if (enemy.attrSetPath.setPathType == AttrSetPath::TypeSetPath::PathTurnES) enemy.attrSetPath.newPath = path;
}

void MiniTurnExLevelInGame::Describe(Schema<MiniTurnExLevelInGame>& s) {
  s.Base<MiniTurn>().Fields(FIELD(propertyFirst), FIELD(tweenGoTPoint), FIELD(attrSetPath),
                            FIELD(startPosition));
}

void TurnDesign::Describe(Schema<TurnDesign>& s) {
  s.Base<TurnManager>().Fields(FIELD(listMiniTurn).Required());
}
REGISTER_COMPONENT(TurnDesign);

}  // namespace korvane
