/*
 * Slows a struck enemy for timeSlow seconds to a quarter of its mover's speed, so 4 becomes 1; an
 * object without EnemyAction2017 or the Enemy tag is left alone.
 */
#include "game/fight/wings/bullet_wing5_player.h"

#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "game/fight/enemy/enemy_action_2017.h"

namespace korvane {
namespace {

constexpr float kSlowedSpeedShare = 0.25f;

}  // namespace

void BulletWing5Player::Slow(const Object& struck) const {
  const Ref<EnemyAction2017> enemy = struck.GetComponent<EnemyAction2017>();
  if (enemy && struck.tag == "Enemy")
    enemy->SlowSpeed(timeSlow, kSlowedSpeedShare * enemy->M_SplineMove()->speed);
}
REGISTER_COMPONENT(BulletWing5Player);

}  // namespace korvane
