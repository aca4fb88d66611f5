/*
 * Slows an enemy on contact and then removes the missile.
 */
#include "game/player/wings/bullet_wing5_player.h"

#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "game/level/enemy/enemy_action_2017.h"
#include "game/player/bullets/bullet_player_value.h"

namespace korvane {
namespace {

constexpr float kSlowedSpeedShare = 0.25f;

}  // namespace

void BulletWing5Player::OnTriggerEnter(Collider& other) {
  if (!other.HasTag("Enemy")) return;
  const Ref<EnemyAction2017> enemy = other.GetComponent<EnemyAction2017>();
  // The new speed is a quarter of the current one, so 4 becomes 1. An enemy without this component
  // is not slowed, yet the missile is still spent.
  if (enemy && enemy->object->IsActiveInScene())
    enemy->SlowSpeed(timeSlow, kSlowedSpeedShare * enemy->M_SplineMove()->speed);
  GetComponent<BulletPlayerValue>()->Despawn();
}
REGISTER_COMPONENT(BulletWing5Player);

}  // namespace korvane
