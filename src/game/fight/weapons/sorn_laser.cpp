#include "game/fight/weapons/sorn_laser.h"

#include "engine/content/schema.h"
#include "game/fight/enemy/enemy_collision_base.h"

namespace korvane {

bool SornLaser::Burn(const RayHit& hit, int power) {
  const Ref<EnemyCollisionBase> enemy = EnemyCollisionManager::OwnerOf(*hit.collider);
  if (enemy) enemy->LaserOnOnLaserHitTriggeredEnemy(power);
  return bool(enemy);
}

void SornLaser::OnEnabled() {
  Laser::OnEnabled();
  SetOn(true);
}
REGISTER_COMPONENT(SornLaser);

}  // namespace korvane
