/*
 * Tracks visibility and runs timed checks that can end in a fatal blow. Being enabled or leaving
 * the screen starts the off-screen watch, and a hazard coming into view starts its own. Both hand
 * a position to CheckChangePosition, which strikes if the enemy is still there. Disabling stops
 * the routines, so no watch outlasts the enemy's time in play.
 */
#include "game/fight/enemy/check_enemy_in_scene.h"

#include "engine/content/schema.h"
#include "game/fight/battle.h"
#include "game/fight/enemy/enemy_collision_base.h"

namespace korvane {
namespace {

constexpr float kOffScreenPatience = 4;
constexpr float kHazardPatience = 3;
constexpr float kLastChanceSeconds = 2;
constexpr float kSamePlace = 1e-5f;
constexpr int kFatalDamage = 100'000'000;

// In a match both sides must see the same enemies die, and the server keeps a clan-war boss's life.
bool ModeSparesStuckEnemies() {
  return IsMode(Mode::pvp) || IsMode(Mode::Tournament) || IsMode(Mode::PVP2vs2) || IsMode(Mode::ClanWarBoss);
}

}  // namespace

void CheckEnemyInScene::OnEnabled() {
  StartRoutine(WatchOffScreen());
}

void CheckEnemyInScene::OnDisabled() {
  enemyInScreen = false;
  StopAllRoutines();
}

void CheckEnemyInScene::OnVisible() {
  enemyInScreen = true;
  if (object->tag == Tags::kHazard) StartRoutine(WatchHazard());
}

void CheckEnemyInScene::OnInvisible() {
  enemyInScreen = false;
  StartRoutine(WatchOffScreen());
}

Routine CheckEnemyInScene::WatchOffScreen() {
  if (waitsOffScreen || object->tag == "Boss8" || ModeSparesStuckEnemies()) co_return;
  // Taken before the wait, so movement during both waits counts. An enemy that leaves the screen
  // at 10 seconds is looked at again at 14 and struck at about 16 if it has not moved since 10.
  const Vec3 position = object->Position();
  co_await Seconds(kOffScreenPatience);
  if (!enemyInScreen) co_await CheckChangePosition(position);
}

Routine CheckEnemyInScene::WatchHazard() {
  co_await Seconds(kHazardPatience);
  // Here the position is read after the wait, so only the last 2 seconds count: a hazard seen at 0
  // is noted at 3 and compared at about 5.
  co_await CheckChangePosition(object->Position());
}

Routine CheckEnemyInScene::CheckChangePosition(Vec3 position) {
  co_await RealSeconds(kLastChanceSeconds);
  // During a pause the blow would do no damage, and there is no second one.
  if (!IsLevelPlaying()) co_await Until(IsLevelPlaying);
  const Ref<EnemyCollisionManager> manager = GetComponent<EnemyCollisionManager>();
  // Compared after all the waits, so an enemy that has moved on meanwhile is spared.
  if (IsAt(position) && manager && manager->enemyCollisionBase)
    manager->enemyCollisionBase->TakeDamage(kFatalDamage, false);
}

bool CheckEnemyInScene::IsAt(Vec3 position) const {
  // Even a slow drift of 0.001 units exceeds this tolerance and counts as moving.
  return glm::distance(object->Position(), position) < kSamePlace;
}

void CheckEnemyInScene::Describe(Schema<CheckEnemyInScene>& s) {
  s.Base<Component>().Fields(FIELD(waitsOffScreen));
}
REGISTER_COMPONENT(CheckEnemyInScene);

}  // namespace korvane
