/*
 * Splits a blade's work by kind of contact: a bullet is wiped out once, on entering, while an
 * enemy is hurt for as long as the contact lasts.
 */
#include "game/player/weapons/bullet_eraser.h"

#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/shot/bullet.h"
#include "game/level/battle.h"
#include "game/level/enemy/enemy_collision_base.h"

namespace korvane {

void EraseEnemyBullet(const Collider& touched) {
  // The tag is on the collider's object, but the bullet is released on that object's parent.
  if (touched.HasTag(Tags::kEnemyBullet) || touched.HasTag("BulletEnemyDestroyByWing"))
    Bullet::ReleaseOn(touched.object->Parent());
}

void CutEnemy(const Collider& touched, int power) {
  const Ref<EnemyCollisionBase> enemy = EnemyCollisionManager::OwnerOf(touched);
  if (!enemy) return;
  enemy->TakeDamage(power, false);
  enemy->Pool_EffectTriggerBullet(touched.object);
}

void CuttingEdge::OnTriggerEnter(Collider& other) {
  if (erasesBullets) EraseEnemyBullet(other);
}
REGISTER_COMPONENT(CuttingEdge);

}  // namespace korvane
