/*
 * Drives a scripted enemy in two stages: a chain of tweened moves, then a path whose waypoints
 * trigger actions. SetGoToPoint leaves the current path and starts step 0. FinishMove starts each
 * following step until the list ends or a step with SwitchSNP hands over to SetNewPath. One tween
 * at a time moves the enemy and one turns it, so a new one first kills its predecessor. Delayed
 * shooting from either stage goes through StartGunsAfter.
 */
#include "game/level/enemy/base_enemy_ai.h"

#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/pool/pool.h"
#include "engine/render/sprite_renderer.h"
#include "game/fight/items/enemy_drop_item.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "kit/const.h"
#include "kit/delay.h"
#include "kit/fu.h"

namespace korvane {
namespace {

using TypeShot = DataTweenGoToPoint::TypeShot;

constexpr float kRightToUp = 90;

template <class Flag>
bool Has(const std::vector<Flag>& flags, Flag flag) {
  return std::ranges::find(flags, flag) != flags.end();
}

}  // namespace

// A score or HP of 0 is taken as given, since only negative values keep the template's. It sets
// maxHP and leaves currentHP alone.
void BaseEnemyAI::SetupFirstProperty(const EFirstProperty& first) {
  if (first.score >= 0) score = first.score;
  if (first.HP >= 0) maxHP = first.HP;
  const Ref<PathMover> mover = M_SplineMove();
  // The speed is also kept in tempSpeedEnemy, which OnDespawned puts back after a SpeedChange.
  mover->speed = tempSpeedEnemy = first.speed;
  mover->ease = first.easeType;
  mover->startPoint = first.startPoint;
  mover->moveToPath = first.moveToPath;
}

void BaseEnemyAI::SetGoToPoint() {
  // The path must stop first, or it and the first tween would both move the enemy.
  M_SplineMove()->Stop();
  ReturnPath();
  ProcessGoToPoint(0);
}

void BaseEnemyAI::SetNewPath() {
  const Ref<PathMover> mover = M_SplineMove();
  // Only the ease depends on the type; newPath is handed on in each case.
  if (attrSetPath.setPathType != AttrSetPath::TypeSetPath::PathTurnES) mover->ease = attrSetPath.easyNew;
  SetPath(attrSetPath.newPath, 0);
  Delay(this, attrSetPath.delaySetPath, [this] { BindPathActions(); });
}

void BaseEnemyAI::StartShotingGun() {
  if (ubhShotCtrl) ubhShotCtrl->StartShotRoutine();
}

void BaseEnemyAI::StopShotingGun() {
  if (ubhShotCtrl) ubhShotCtrl->StopShotRoutine();
}

void BaseEnemyAI::StopPathAfterDelay() {
  M_SplineMove()->Pause(extraA.delayResume);
}

void BaseEnemyAI::SpawnItem() {
  Drop(extraA.itemObj);
}

void BaseEnemyAI::ForceDie() {
  Fu::SpawnExplosion(dieExplosion, object->Position());
  Die(EnemyKilledBy::DeadZone);
}

void BaseEnemyAI::DebugTest(std::string_view text) {
  Log::Error("{}", text);
}

// Deaths by DeadZone, as from ForceDie, or by Server leave no gem. The drop comes first, before
// the base class ends this life.
void BaseEnemyAI::Die(EnemyKilledBy type) {
  // Its gem is one of those that the day lets fights drop.
  if (type == EnemyKilledBy::Player && IsSpawned() && gemPrefab && MayDropGems()) {
    Drop(gemPrefab);
    CountDroppedGems(1);
  }
  BaseEnemy::Die(type);
}

// The collision has already taken off the hit points, so power is not used. The tint ends in
// white, whatever colour the sprite had before.
void BaseEnemyAI::OnTakeDamage(int power) {
  if (!spriteEnemy) return;
  Tweens::Tint(spriteEnemy->object, spriteColorChange, timeChangeColor).OnComplete(this, [this] {
    spriteEnemy->color = kWhite;
  });
}

void BaseEnemyAI::OnCreated() {
  // The template's speed is what despawning restores until SetupFirstProperty sets another.
  tempSpeedEnemy = M_SplineMove()->speed;
}

void BaseEnemyAI::OnDespawned() {
  BaseEnemy::OnDespawned();
  // A tween left running would go on moving the enemy after its life, and its completion would
  // start the next step.
  moving.Kill();
  turning.Kill();
  M_SplineMove()->speed = tempSpeedEnemy;
}

void BaseEnemyAI::ProcessGoToPoint(size_t step) {
  if (step >= tweenGoPoint.size()) return;
  // A copy, which the callbacks below keep, so they do not depend on tweenGoPoint staying
  // unchanged during the move.
  const DataTweenGoToPoint move = tweenGoPoint[step];
  moving.Kill();
  // In durationNDelay x is the duration and y the wait before it: {2, 0.5} waits half a second,
  // then moves for two.
  moving = Tweens::Move(object, {move.position, 0}, move.durationNDelay.x)
               .SetDelay(move.durationNDelay.y)
               .SetEase(move.easeType)
               .SetRelative(move.isRelative)
               .SetLoops(move.numberLoop, move.loopType)
               .OnComplete(this, [this, step, move] { FinishMove(step, move); });
  if (move.lookAhead) moving.OnUpdate(this, [this, move] { LookAtGoal(move); });
  if (Has(move.typeTimeShot, TypeShot::ShotOPlay))
    moving.OnStart(this, [this, move] { StartGunsAfter(move.delayShot.x); });
}

void BaseEnemyAI::FinishMove(size_t step, const DataTweenGoToPoint& move) {
  if (move.lookBottomComplete > 0) TurnTo(move.lookBottomComplete, move.speedLook);
  if (Has(move.typeTimeShot, TypeShot::ShotODone)) StartGunsAfter(move.delayShot.y);
  // Leaves the chain for good: steps after this one are not run.
  if (Has(move.typeTimeShot, TypeShot::SwitchSNP)) return SetNewPath();
  ProcessGoToPoint(step + 1);
}

void BaseEnemyAI::LookAtGoal(const DataTweenGoToPoint& move) {
  const Vec2 toGoal = move.position - object->Position2D();
  // Close to the goal it holds its angle; the slower the move, the earlier.
  if (glm::length(toGoal) > 2 * move.durationNDelay.x) TurnTo(AngleOf(toGoal) + kRightToUp, move.speedLook);
}

void BaseEnemyAI::TurnTo(float angle, float seconds) {
  turning.Kill();
  turning = Tweens::Rotate(object, angle, seconds);
}

void BaseEnemyAI::BindPathActions() {
  for (const DataActionSetPath& action : attrSetPath.dataAction) {
    M_SplineMove()->AtWaypoint(action.point).Add(this, [this, action] { RunPathAction(action); });
  }
}

// One waypoint may carry several flags, each tested by itself. With PauseMove and Shotting and a
// delayPauseMove of {1, 0.5}, the enemy pauses for a second and its guns start halfway through.
void BaseEnemyAI::RunPathAction(const DataActionSetPath& action) {
  using enum DataActionSetPath::ActionSetPath;
  if (Has(action.actionSetPath, SpeedChange)) {
    // Clamped because a negative delay never fires, as with delaySetPath.
    Delay(this, std::max(action.dataSpeed.y, 0.f),
          [this, speed = action.dataSpeed.x] { M_SplineMove()->speed = speed; });
  }
  if (Has(action.actionSetPath, PauseMove)) M_SplineMove()->Pause(action.delayPauseMove.x);
  if (Has(action.actionSetPath, Shotting)) StartGunsAfter(action.delayPauseMove.y);
}

void BaseEnemyAI::StartGunsAfter(float seconds) {
  Delay(this, std::max(seconds, 0.f), [this] { StartShotingGun(); });
}

void BaseEnemyAI::Drop(const Template& item) {
  // An empty template drops nothing, so callers need not check for one.
  if (item) Pool::Named(Const::itemPoolName).Spawn(item, object->Position());
}

void EFirstProperty::Describe(Schema<EFirstProperty>& s) {
  s.Fields(FIELD(score), FIELD(HP), FIELD(speed), FIELD(easeType), FIELD(moveToPath), FIELD(startPoint));
}

void DataActionSetPath::Describe(Schema<DataActionSetPath>& s) {
  s.Fields(FIELD(actionSetPath), FIELD(point), FIELD(dataSpeed), FIELD(delayPauseMove));
}

void AttrSetPath::Describe(Schema<AttrSetPath>& s) {
  s.Fields(FIELD(setPathType), FIELD(easyNew), FIELD(newPath), FIELD(delaySetPath), FIELD(dataAction));
}

void DataTweenGoToPoint::Describe(Schema<DataTweenGoToPoint>& s) {
  s.Fields(FIELD(typeTimeShot), FIELD(delayShot), FIELD(easeType), FIELD(position), FIELD(isRelative),
           FIELD(durationNDelay), FIELD(loopType), FIELD(numberLoop), FIELD(lookAhead), FIELD(speedLook),
           FIELD(lookBottomComplete));
}

void ExtrasAction::Describe(Schema<ExtrasAction>& s) {
  s.Fields(FIELD(delayShooting), FIELD(delayResume), FIELD(itemObj));
}

void BaseEnemyAI::Describe(Schema<BaseEnemyAI>& s) {
  s.Base<BaseEnemy>().Fields(FIELD(tweenGoPoint), FIELD(attrSetPath), FIELD(extraA), FIELD(spriteEnemy),
                             FIELD(spriteColorChange), FIELD(timeChangeColor), FIELD(ubhShotCtrl),
                             FIELD(gemPrefab));
  s.Operations(OP(SetGoToPoint), OP(SetNewPath), OP(StartShotingGun), OP(StartShottingGunWithDelay),
               OP(StopShotingGun), OP(StopPathAfterDelay), OP(SpawnItem), OP(ForceDie), OP(DebugTest));
}
REGISTER_COMPONENT(BaseEnemyAI);

}  // namespace korvane
