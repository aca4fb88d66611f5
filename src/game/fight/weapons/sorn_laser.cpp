/*
 * Turns a beam's hit into damage on the enemy that owns the struck collider, and switches the
 * laser on whenever the component is enabled.
 */
#include "game/fight/weapons/sorn_laser.h"

#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "game/fight/battle.h"
#include "game/fight/enemy/enemy_collision_base.h"

namespace korvane {

bool SornLaser::Burn(const RayHit& hit, int power) {
  const Ref<EnemyCollisionBase> enemy = EnemyCollisionManager::OwnerOf(*hit.collider);
  if (enemy) enemy->LaserOnOnLaserHitTriggeredEnemy(power);
  return bool(enemy);
}

bool SornLaser::BurnOrTell(const RayHit& hit, int power, std::string_view beam) {
  if (Burn(hit, power)) return true;
  const Object& struck = *hit.collider->object;
  // Hits on other layers are ordinary misses and stay out of the log.
  if (struck.layer == EnemyLayer()) Log::Error("{} lazer khong tru mau {}", beam, struck.name);
  return false;
}

void SornLaser::OnEnabled() {
  Laser::OnEnabled();
  SetOn(true);
}
REGISTER_COMPONENT(SornLaser);

}  // namespace korvane
