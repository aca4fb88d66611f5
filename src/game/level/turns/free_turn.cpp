/*
 * Runs turns that are started by name and can be run again. The registry finds an idle turn, gives
 * it the target and starts it; BeginTurn then lists a group index for each enemy, and a timer has
 * SpawnNext take one index at a time. isRunning decides whether a turn may start, follow its
 * target or end, so EndTurn has to clear it before the turn is free again.
 */
#include "game/level/turns/free_turn.h"

#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/pool/pool.h"
#include "game/fight/enemy/enemy_data.h"
#include "kit/const.h"

namespace korvane {

int FreeTurnOrlenda::StartCountDelayTurn() {
  if (isRunning) {
    Log::Error("FreeTurn: Turn {} đang chạy rồi, gọi ít thôi", object->name);
    return 0;
  }
  // A missing target is only reported: the turn still runs, and its enemies appear at its own
  // place.
  if (!target) Log::Warning("FreeTurn: No targer");
  timeToBegin = 0;
  return TurnManager::StartCountDelayTurn();
}

void FreeTurnOrlenda::OnFrame() {
  if (!isRunning || !followTarget || !target) return;
  // With followSpeed 2 and a frame of 0.02 seconds the turn covers 4 percent of the gap, so it
  // trails its target. Without the lerp it lands on it each frame.
  const float share = followTargetLerp ? followSpeed * Time::Delta() : 1;
  object->SetPosition(Lerp(object->Position(), target->Position(), share));
}

void FreeTurnOrlenda::BeginTurn() {
  // An earlier run that timed out may have left entries. Each group goes in front of those before
  // it, because SpawnNext takes from the back: numbers 2 and 3 give 1 1 1 0 0, so group 0 spawns
  // first. A number below 1 counts as 1.
  groupsToSpawn.clear();
  for (int group = 0; group < std::ssize(listMiniTurn); ++group)
    groupsToSpawn.insert(groupsToSpawn.begin(), std::max(listMiniTurn[group].number, 1), group);
  totalEnemy = static_cast<int>(groupsToSpawn.size());
  // Jumps to the target before anything spawns, since a lerping turn would otherwise set out from
  // where its last run left it.
  if (followTarget && target) object->SetPosition(target->Position());
  TurnManager::BeginTurn();
  DoActionEveryTime(this, timeToNextEnemy, [this] { SpawnNext(); }, {.count = totalEnemy, .doOnStart = true});
}

void FreeTurnOrlenda::EndTurn() {
  // Clearing the flag here makes a repeated call return at once, so the event is raised once for
  // each run, and its handlers find the turn idle.
  if (!std::exchange(isRunning, false)) return;
  // A time-out may come before the last spawn, which must not run into the next start.
  StopAllRoutines();
  ForceRemoveSurvivors();
  endTurnEvent.Raise();
}

void FreeTurnOrlenda::SpawnNext() {
  const MiniTurnEx1& group = listMiniTurn.at(groupsToSpawn.back());
  groupsToSpawn.pop_back();
  const Ref<Object> place = spawnInTarget && target ? target : object;
  const Ref<EnemyData> enemy = Pool::Named(Const::enemyPoolName)
                                   .Spawn(group.enemyPrefab, place->Position(), place->Rotation(), object)
                                   ->GetComponent<EnemyData>();
  // These have to be set before InitEnemy, so that the enemy has them when it is initialised.
  enemy->newSpeed = newSpeed;
  enemy->timeActionPause = timePauseAction;
  enemy->syncAnimation = syncAnimation;
  enemy->newPath_Loop = newPath;
  enemy->posStartPathLoop = posStartPathNew;
  InitEnemy(enemy, group);
}

void FreeWaveOrlenda::StartTurn(std::string_view name, Ref<Object> target) {
  const auto named = allTurn.find(name);
  if (named == allTurn.end()) return Log::Error("Không có turn {}", name);
  // Turns that share a name serve as spares: three of them allow three overlapping starts, and a
  // fourth is logged and dropped.
  for (const Ref<FreeTurnOrlenda> turn : named->second) {
    if (!turn->IsRunning()) return StartTurn(*turn, target);
  }
  Log::Error("Hết turn {} tạo thêm turn mới đi", name);
}

void FreeWaveOrlenda::StartTurn(FreeTurnOrlenda& turn, Ref<Object> target) {
  if (target) turn.target = target;
  turn.StartCountDelayTurn();
}

void FreeWaveOrlenda::OnCreated() {
  Singleton::OnCreated();
  for (const Ref<FreeTurnOrlenda> turn : object->GetComponentsInChildren<FreeTurnOrlenda>())
    allTurn[turn->object->name].push_back(turn);
}
REGISTER_COMPONENT(FreeWaveOrlenda);

void MiniTurnEx1::Describe(Schema<MiniTurnEx1>& s) {
  s.Base<MiniTurn>().Fields(FIELD(number));
}

void FreeTurnOrlenda::Describe(Schema<FreeTurnOrlenda>& s) {
  s.Base<TurnManager>().Fields(FIELD(target), FIELD(followTarget), FIELD(followTargetLerp),
                               FIELD(followSpeed), FIELD(spawnInTarget), FIELD(listMiniTurn).Required(),
                               FIELD(newSpeed), FIELD(timePauseAction), FIELD(newPath),
                               FIELD(posStartPathNew), FIELD(syncAnimation));
}
REGISTER_COMPONENT(FreeTurnOrlenda);

}  // namespace korvane
