/*
 * Runs an enemy's life in the pool. Restart fills its hit points, clears what the last life left
 * and enters it in LevelManager::aliveEnemy; Die settles the score and despawns it, and
 * OnDespawned takes it off that list. In between, SetPath puts it on a pooled copy of a path, and
 * SetAction ties named actions to waypoints, a delay, its death or the turn's time limit. Restart
 * has to come before those bindings, because it clears the events they are added to. Reports from
 * the 2v2 partner are only stored on arrival and reach the collision in OnFrame.
 */
#include "game/fight/base_enemy.h"

#include "core/tables/level_sheets.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/pool/pool.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/battle.h"
#include "game/fight/enemy/enemy_collision_base.h"
#include "game/fight/level_manager.h"
#include "game/fight/player_init.h"
#include "game/fight/turn_manager.h"
#include "kit/const.h"
#include "kit/fu.h"
#include "online/coop/connect_manager.h"

namespace korvane {
namespace {

using Trigger = PointAndAction::Trigger;

constexpr int kFallbackHP = 5;
constexpr float kCrawlSpeed = 0.01f;
constexpr int kMillisecondsPerSecond = 1000;

// Nothing, where the binding does not fit the path.
std::optional<std::vector<int>> WaypointsFor(Trigger trigger, int x, int index, int last) {
  // With x = 3 and a last waypoint of 7 this gives 3 and 6. An x below 1 would never get past the
  // end; an x beyond the end gives an empty list, which binds nothing and logs nothing.
  if (trigger == Trigger::EveryPoint) {
    if (x < 1) return std::nullopt;
    std::vector<int> waypoints;
    for (int waypoint = x; waypoint <= last; waypoint += x)
      waypoints.push_back(waypoint);
    return waypoints;
  }
  // A plain waypoint number is clamped to the path: 9 on a path that ends at 5 means 5. The two
  // triggers below replace it with an unclamped one, which may fall outside and be refused.
  int waypoint = std::max(0, std::min(x, last));
  if (trigger == Trigger::PointFromIndex) waypoint = index + x;
  // Counts back by the enemy's place in the turn: with last = 7 and x = 0, the enemy of index 2
  // gets waypoint 5.
  if (trigger == Trigger::PointFromEnd) waypoint = last - index + x;
  // On a path without waypoints last is -1, so even the clamped 0 is refused.
  if (waypoint < 0 || waypoint > last) return std::nullopt;
  return std::vector{waypoint};
}

}  // namespace

void BaseEnemy::Restart() {
  GetDataExcel();
  currentHP = maxHP;
  if (maxHP < 1) {
    Log::Error("Máu enemy <= 0, tự gán = 5");
    currentHP = kFallbackHP;
  }
  const auto& reported = ConnectManager::dictionaryCurrentHPEnemy();
  // Hit points already reported for this uid win over the full ones, so uid must be set before
  // Restart.
  if (IsMode(Mode::PVP2vs2) && reported.contains(uid)) currentHP = reported.at(uid);

  isRemoved = fxDie = isDie = false;
  // A report left over from the last life would otherwise strike the new one in its first frame.
  hpFromServer.reset();
  // Removed before it is added, so that a repeated Restart leaves one entry.
  std::erase(LevelManager::aliveEnemy, this);
  LevelManager::aliveEnemy.emplace_back(this);
  LevelManager::OnEnemySpawned(ID);
  forceRemoveEvent.Clear();
  deadEvent.Clear();
  if (const Ref<PathMover> mover = M_SplineMove()) mover->ClearEvents();
}

void BaseEnemy::Die(EnemyKilledBy type) {
  if (IsMode(Mode::PVP2vs2)) ReportKillToPartner();
  // Once the object is back in the pool, a further call stops here and can't count down the turn
  // or score again.
  if (!IsSpawned()) return;

  const Ref<Object> parent = object->Parent();
  // The turn counts every kind of death, whoever caused it; the score below is for the player's
  // kills.
  if (const Ref<TurnManager> turn = parent ? parent->GetComponent<TurnManager>() : nullptr)
    turn->CountDownEnemy();
  Fu::SpawnExplosion(dieExplosion, object->Position(), kNoRotation);
  if (type == EnemyKilledBy::Player) {
    LevelManager::OnEnemyDie(ID, score);
    deadEvent.Raise();
  }
  // Last, so that the explosion and the deadEvent actions still find the enemy spawned and in its
  // place.
  Pool::Named(Const::enemyPoolName).Despawn(object);
}

void BaseEnemy::ForceRemove() {
  isRemoved = true;
  forceRemoveEvent.Raise();
}

void BaseEnemy::OnTakeDamage(int damage) {
  currentHP -= damage;
  if (currentHP < 1) Die(EnemyKilledBy::Player);
}

void BaseEnemy::SetPathAndAction(const Template& path, const std::vector<PointAndAction>& bindings,
                                 int framePauseAfterSetPath) {
  // The path goes first, since waypoint bindings are checked against the mover's current path. An
  // empty path keeps the one it has.
  if (path) SetPath(path, framePauseAfterSetPath);
  for (const PointAndAction& binding : bindings)
    SetAction(binding.type, binding.x, binding.actionName);
}

void BaseEnemy::SetPath(const Template& path, int framePauseAfterSetPath) {
  const Ref<Path> copy = SpawnPath(path, object->Position());
  // Shifts the whole copy: for an enemy at (2, 5) and a first waypoint at (0, 1), by (2, 4).
  copy->object->Move({object->Position2D() - copy->Waypoint(0), 0});
  // Added after the shift, because it is already a place in the world and must not move along.
  if (restingPlace) copy->AddWaypoint(*restingPlace);
  const Ref<PathMover> mover = M_SplineMove();
  mover->SetPath(copy);
  // The speed is read here, before the routine lowers it to the crawl.
  if (framePauseAfterSetPath > 0)
    StartRoutine(PauseAndResumeMoveAfterFrame(mover->speed, framePauseAfterSetPath));
}

void BaseEnemy::SetAction(std::string_view type, int x, std::string_view actionName) {
  const EventList* action = GetActionByName(actionName);
  if (!action) return Log::Error("Không thấy action với tên: {}", actionName);
  // Holds a pointer into m_Action or actions, so neither may change while a binding can still run.
  const auto run = [action] { action->Raise(); };
  switch (const Trigger trigger = PointAndAction::TriggerOf(type)) {
    case Trigger::Started:
      run();
      break;
    case Trigger::DeadByPlayer:
      deadEvent.Add(this, run);
      break;
    case Trigger::TimeOut:
      forceRemoveEvent.Add(this, run);
      break;
    // Whole seconds only: 1999 waits one.
    case Trigger::AfterMilliseconds:
      Delay(this, x / kMillisecondsPerSecond, run);
      break;
    default:
      BindToWaypoints(trigger, x, *action);
  }
}

std::vector<std::string> BaseEnemy::GetListActionName() const {
  std::vector<std::string> names;
  for (const EnemyAction& entry : m_Action)
    names.push_back(entry.displayName);
  for (const auto& [name, action] : actions)
    names.push_back(name);
  return names;
}

const EventList* BaseEnemy::GetActionByName(std::string_view name) const {
  // If both hold the name, the entry in m_Action wins, though GetListActionName lists it twice.
  const auto listed = std::ranges::find(m_Action, name, &EnemyAction::displayName);
  if (listed != m_Action.end()) return &listed->action;
  const auto mapped = actions.find(name);
  return mapped != actions.end() ? &mapped->second : nullptr;
}

Ref<PathMover> BaseEnemy::M_SplineMove() const {
  return GetComponent<PathMover>();
}

bool BaseEnemy::IsSpawned() const {
  return Pool::Named(Const::enemyPoolName).IsSpawned(object);
}

void BaseEnemy::OnEnabled() {
  if (!enemyCollisionBase) enemyCollisionBase = GetComponent<EnemyCollisionBase>();
}

void BaseEnemy::OnFrame() {
  // The exchange lets a report act once. Damage equal to the remaining hit points goes through the
  // collision, as any other hit does.
  if (std::exchange(isDie, false)) enemyCollisionBase->TakeDamage(currentHP, true);
  if (const std::optional<int> damage = std::exchange(hpFromServer, std::nullopt))
    enemyCollisionBase->TakeDamage(*damage, true);
}

void BaseEnemy::OnDespawned() {
  ReturnPath();
  if (const Ref<PathMover> mover = M_SplineMove()) mover->Stop();
  // How the turn varied the paths holds for one life, so it must be set anew before the next
  // SetPath.
  mirrorPaths = false;
  restingPlace.reset();
  std::erase(LevelManager::aliveEnemy, this);
}

bool BaseEnemy::IsWaitingToMoveOff() const {
  // An exact comparison works because the pause assigns this same constant; any other speed means
  // that the wait is over.
  return M_SplineMove()->speed == kCrawlSpeed;
}

Ref<Path> BaseEnemy::SpawnPath(const Template& path, Vec3 position) {
  ReturnPath();
  newPathTransform = Pool::Named(Const::pathPool).Spawn(path, position, path.Root()->Rotation());
  const Ref<Path> original = path.GetComponent<Path>();
  const Ref<Path> copy = newPathTransform->GetComponent<Path>();
  // Two mirrorings cancel out: a path that is mirrored itself runs unmirrored for a mirrored
  // enemy.
  copy->mirror = original->mirror != mirrorPaths;
  return copy;
}

void BaseEnemy::ReturnPath() {
  // The pool may hand the copy to another enemy at once.
  const Ref<PathMover> mover = M_SplineMove();
  // Lets go of the path only if it is this copy; one that the mover got elsewhere stays.
  if (mover && mover->path && mover->path->object == newPathTransform) mover->path = {};
  Pool::Named(Const::pathPool).Despawn(std::exchange(newPathTransform, {}));
}

void BaseEnemy::GetDataExcel() {
  if (!isGetData) return;
  const Ref<LevelManager> level = LevelManager::Current();
  // A dataWorld of 3 with dataID 12 reads row "3_12". A dataWorld of 0 takes the level's world, or
  // 1 without a level.
  const int world = dataWorld > 0 ? dataWorld : level ? level->world : 1;
  const auto& row = DataEnemySheet::Get(fmt::format("{}_{}", world, dataID));
  maxHP = row.hp;
  score = row.score;
}

Routine BaseEnemy::PauseAndResumeMoveAfterFrame(float startSpeed, int frame) {
  const Ref<PathMover> mover = M_SplineMove();
  mover->speed = kCrawlSpeed;
  co_await Frames(frame);
  // A "Started" action may have chosen another speed meanwhile.
  if (IsWaitingToMoveOff()) mover->speed = startSpeed;
  RestartAnimator();
}

void BaseEnemy::BindToWaypoints(Trigger trigger, int x, const EventList& action) {
  const Ref<PathMover> mover = M_SplineMove();
  // The mover gives a count, while WaypointsFor wants the last index.
  const auto waypoints = WaypointsFor(trigger, x, index, mover->WaypointCount() - 1);
  if (!waypoints) {
    return Log::Error("{}: \"{}\" with x = {} does not fit its path", object->name,
                      PointAndAction::listType[ToInt(trigger)], x);
  }
  for (int waypoint : *waypoints)
    mover->AtWaypoint(waypoint).Add(this, [&action] { action.Raise(); });
}

void BaseEnemy::ReportKillToPartner() {
  const Ref<PlayerInit> player = AllPlayerManager::LocalPlayer();
  const float scoreBonus = player ? player->ScorePercentBonus() : 0;
  // The bonus is a share of the score, rounded up: 0.25 of 10 sends 3. Without a local player it
  // is 0.
  ConnectManager::SendData(ConnectManager::Packet::EnemyDie, {}, uid, score, CeilToInt(scoreBonus * score));
  ConnectManager::hashSetIdDieEnemey().insert(uid);
  // A late report must not reach this object's next life.
  ConnectManager::dictionaryEnemy().erase(uid);
}

void EnemyAction::Describe(Schema<EnemyAction>& s) {
  s.Fields(FIELD(displayName).Required(), FIELD(action));
}

void BaseEnemy::Describe(Schema<BaseEnemy>& s) {
  s.Base<Component>().Fields(FIELD(enemyCollisionBase), FIELD(ID), FIELD(score), FIELD(maxHP),
                             FIELD(currentHP), FIELD(dieExplosion), FIELD(isGetData), FIELD(dataWorld),
                             FIELD(dataID), FIELD(deadEvent), FIELD(forceRemoveEvent), FIELD(m_Action),
                             FIELD(actions));
  s.Operations(OP(Die));
}

}  // namespace korvane
