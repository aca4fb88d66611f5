/*
 * Finds the enemy that owns a touched collider and hurts it with a spark, and passes a first
 * contact on to the bullet eraser if the blade erases.
 */
#include "game/fight/weapons/cutting_edge.h"

#include "engine/collision/collider.h"
#include "game/fight/enemy/enemy_collision_base.h"
#include "game/fight/ships/hostile_contacts.h"

namespace korvane {

void CutEnemy(const Collider& touched, int power) {
  const Ref<EnemyCollisionBase> enemy = EnemyCollisionManager::OwnerOf(touched);
  if (!enemy) return;
  enemy->TakeDamage(power, false);
  enemy->Pool_EffectTriggerBullet(touched.object);
}

void CuttingEdge::OnTriggerEnter(Collider& other) {
  if (erasesBullets) EraseIfBullet(other);
}

}  // namespace korvane
