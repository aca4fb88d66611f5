#include "game/fight/weapons/sorn_laser.h"

#include "engine/content/schema.h"
#include "game/fight/enemy/enemy_collision_base.h"

namespace korvane {

void SornLaser::Burn(const RayHit& hit, int power) {
  if (const Ref<EnemyCollisionBase> enemy = EnemyCollisionManager::OwnerOf(*hit.collider))
    enemy->LaserOnOnLaserHitTriggeredEnemy(power);
}

void SornLaser::OnEnabled() {
  Laser::OnEnabled();
  SetOn(true);
}
REGISTER_COMPONENT(SornLaser);

}  // namespace korvane
