/*
 * Flattens the groups of a turn into one list of spawns, then takes the enemies from the pool one
 * by one on a timer. The list is built once, in OnCreated, and its length becomes totalEnemy,
 * which also sets how often the timer fires. Each firing takes the next entry, places the enemy,
 * gives it its group's values and hands it to InitEnemy.
 */
#include "game/level/turns/turn_design_orlenda1.h"

#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/pool/pool.h"
#include "game/fight/backgrounds/change_background.h"
#include "game/fight/enemy/enemy_data.h"
#include "kit/const.h"

namespace korvane {

std::vector<Vec2> MiniTurnLevelInGame::StartOffsets() const {
  // A number below 1 still gives one enemy, and enemyStartByNumber wins when both ways are chosen.
  if (enemyStartByNumber) return std::vector(std::max(number, 1), Vec2(0));
  return startPosition.empty() ? std::vector{Vec2(0)} : startPosition;
}

void TurnDesignOrlenda1::OnCreated() {
  for (int group = 0; group < std::ssize(listMiniTurn); ++group) {
    // A group with number 2 followed by one with two offsets gives group indexes 0, 0, 1, 1 and a
    // totalEnemy of 4.
    for (Vec2 offset : listMiniTurn[group].StartOffsets())
      spawns.push_back({group, offset});
  }
  totalEnemy = static_cast<int>(spawns.size());
}

void TurnDesignOrlenda1::BeginTurn() {
  TurnManager::BeginTurn();
  if (totalEnemy == 0) return Log::Error("{} has no enemies, so its wave will never end", object->name);
  // Reset before the timer is set up: a full count of firings must begin at entry 0, or at() in
  // SpawnNext would throw past the end.
  nextSpawn = 0;
  DoActionEveryTime(this, timeToNextEnemy, [this] { SpawnNext(); }, {.count = totalEnemy, .doOnStart = true});
  ChangeDurationBackGround();
}

void TurnDesignOrlenda1::SetDataToEnemy(EnemyData& enemy, const MiniTurnLevelInGame& group, int spawnIndex) {
  enemy.newSpeed = group.newSpeed;
  enemy.timeActionPause = group.timePauseAction;
  enemy.syncAnimation = group.syncAnimation;
  enemy.newPath_Loop = group.newPath;
  enemy.posStartPathLoop = group.posStartPathNew;
}

void TurnDesignOrlenda1::SpawnNext() {
  const int spawnIndex = nextSpawn++;
  const Spawn& spawn = spawns.at(spawnIndex);
  const MiniTurnLevelInGame& group = listMiniTurn.at(spawn.group);
  // The offset is added as it stands, so turning the object turns the enemies but not the pattern
  // of their starting points.
  const Vec3 position = object->Position() + Vec3(spawn.offset, 0);
  const Ref<EnemyData> enemy = Pool::Named(Const::enemyPoolName)
                                   .Spawn(group.enemyPrefab, position, object->Rotation(), object)
                                   ->GetComponent<EnemyData>();
  // A pooled enemy may still hold the values of its last use, so these are written before
  // InitEnemy.
  SetDataToEnemy(*enemy, group, spawnIndex);
  InitEnemy(enemy, group);
}

void TurnDesignOrlenda1::ChangeDurationBackGround() {
  const ChangeDurationCamera& change = changeDurationCamera;
  const Ref<ChangeBackground> background = change.changeSpeedCamera ? ChangeBackground::Instance() : nullptr;
  if (background) background->SetSpeedMoveBackGround(change.speedBG, change.speedDecor, change.timeChange);
}

void MiniTurnLevelInGame::Describe(Schema<MiniTurnLevelInGame>& s) {
  s.Base<MiniTurn>().Fields(FIELD(newSpeed), FIELD(timePauseAction), FIELD(newPath), FIELD(posStartPathNew),
                            FIELD(syncAnimation), FIELD(enemyStartByNumber), FIELD(number),
                            FIELD(enemyStartByPosition), FIELD(startPosition));
  s.Check([](MiniTurnLevelInGame& group) {
    if (!group.enemyStartByNumber && !group.enemyStartByPosition)
      throw ContentError("Da chon start by Number hay Position chua em ei");
  });
}

void ChangeDurationCamera::Describe(Schema<ChangeDurationCamera>& s) {
  s.Fields(FIELD(changeSpeedCamera), FIELD(speedBG), FIELD(speedDecor), FIELD(timeChange));
}

void TurnDesignOrlenda1::Describe(Schema<TurnDesignOrlenda1>& s) {
  s.Base<TurnManager>().Fields(FIELD(listMiniTurn), FIELD(changeDurationCamera));
}
REGISTER_COMPONENT(TurnDesignOrlenda1);

}  // namespace korvane
