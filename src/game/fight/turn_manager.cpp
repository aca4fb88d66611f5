#include "game/fight/turn_manager.h"

#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/path/path.h"
#include "game/fight/base_enemy.h"
#include "game/fight/battle.h"
#include "game/fight/enemy/enemy_collision_base.h"
#include "game/fight/wave_manager.h"
#include "kit/const.h"
#include "online/coop/connect_manager.h"

namespace korvane {
namespace {

void KillForPartner(BaseEnemy& enemy) {
  // It is not restarted, so what its last life left would keep it alive.
  enemy.fxDie = false;
  enemy.currentHP = 0;
  enemy.enemyCollisionBase->TakeDamage(enemy.currentHP, false);
  Log::Debug("enemy.uid : {}", enemy.uid);
}

}  // namespace

int TurnManager::StartCountDelayTurn() {
  if (IsEnabled()) Delay(this, timeToBegin, [this] { BeginTurn(); });
  return totalEnemy;
}

void TurnManager::CountDownEnemy() {
  if (--enemyRemain != 0 || !isRunning) return;
  checkEndTurnByTime.Dispose();
  EndTurn();
}

void TurnManager::BeginTurn() {
  enemyRemain = totalEnemy;
  isRunning = true;
  // No limit reads as -1, as a designer's default does.
  if (timeToEnd == 0) timeToEnd = -1;
  if (timeToEnd > 0) checkEndTurnByTime = Delay(this, timeToEnd, [this] { EndTurn(); });
}

void TurnManager::EndTurn() {
  if (!std::exchange(isRunning, false)) return;
  ForceRemoveSurvivors();
  enemyList.clear();
  object->Parent()->GetComponent<WaveManager>()->OnTurnEnded();
  endTurnEvent.Raise();
  SetEnabled(false);
}

void TurnManager::InitEnemy(Ref<BaseEnemy> enemy, const MiniTurn& miniTurn) {
  enemy->index = enemyIndex;
  enemy->uid = Const::GetEnemyID(enemyIndex++, uid);
  const bool isCoop = IsMode(Mode::PVP2vs2);
  if (isCoop && ConnectManager::hashSetIdDieEnemey().contains(enemy->uid)) return KillForPartner(*enemy);

  enemy->properties = miniTurn.properties;
  enemy->Restart();
  // A group that spawns in one frame moves off a frame apart, the last one first.
  const int framesToWait = timeToNextEnemy > 0 ? 0 : totalEnemy + 2 - enemyIndex;
  enemy->SetPathAndAction(path, miniTurn.pointAndAction, framesToWait);
  std::erase(enemyList, enemy);
  enemyList.push_back(enemy);
  if (isCoop) ConnectManager::dictionaryEnemy().try_emplace(enemy->uid, enemy);
  OnInitEnemy.Raise(enemy);
}

void TurnManager::ForceRemoveSurvivors() {
  if (enemyRemain <= 0) return;
  for (const Ref<BaseEnemy>& enemy : std::vector(enemyList.rbegin(), enemyList.rend())) {
    // One that has died may be living another life in another turn.
    const bool isOurs = enemy && enemy->IsSpawned() && enemy->object->Parent() == object;
    if (isOurs && !enemy->isRemoved) enemy->ForceRemove();
  }
}

void TurnManager::Describe(Schema<TurnManager>& s) {
  s.Base<Component>().Fields(FIELD(path), FIELD(timeToBegin), FIELD(timeToEnd), FIELD(timeToNextEnemy));
  s.Check([](TurnManager& turn) {
    if (turn.path && !turn.path.GetComponent<Path>()) throw ContentError(turn.path.Name() + " is no path");
  });
}

}  // namespace korvane
