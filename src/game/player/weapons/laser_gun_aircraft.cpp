/*
 * Runs one burn of a group of beams as a timed routine: the effect charges, the beams light and
 * their mounts sweep, the effect stops, and the beams go out after 4.7 seconds in all. Whatever a
 * beam hits comes back through onHit and is passed on to the enemy that owns the collider.
 */
#include "game/player/weapons/laser_gun_aircraft.h"

#include "engine/content/schema.h"
#include "engine/render/laser.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween_components.h"
#include "game/fight/enemy/enemy_collision_base.h"

namespace korvane {
namespace {

constexpr float kChargeSeconds = 0.2f;
constexpr float kBurnSeconds = 4;
constexpr float kWindDownSeconds = 0.5f;

}  // namespace

void LaserGunAirCraftElement::RotateLaser() {
  GetComponent<RotationTween>()->Restart();
}

void LaserGunAirCraftElement::FinishLaser() {
  const Ref<RotationTween> sweep = GetComponent<RotationTween>();
  // Switching the tween off leaves the mount wherever the sweep had got to, so the angle is put
  // back to the start by hand.
  sweep->SetEnabled(false);
  object->SetLocalAngle(sweep->from);
}
REGISTER_COMPONENT(LaserGunAirCraftElement);

void LaserGunAirCraft::OnCreated() {
  for (const Ref<Laser>& beam : spriteBasedLaserList) {
    beam->onHit.Add(this, [this](const RayHit& hit) { LaserOnOnLaserHitTriggered(hit); });
  }
}

void LaserGunAirCraft::StartShootLaser() {
  // Ends a burn that is still running, whose own wind-down would otherwise put out the beams of
  // the new one.
  StopShootLaserWhenDie();
  StartRoutine(Burn());
}

void LaserGunAirCraft::StopShootLaserWhenDie() {
  // The routine has to end first: one still charging would light the beams again after they were
  // switched off.
  StopAllRoutines();
  effectLaser->Stop();
  SwitchBeams(false);
}

Routine LaserGunAirCraft::Burn() {
  effectLaser->Play();
  co_await Seconds(kChargeSeconds);
  SwitchBeams(true);
  co_await Seconds(kBurnSeconds);
  co_await WindDown();
}

Routine LaserGunAirCraft::WindDown() {
  effectLaser->Stop();
  // The beams still burn and hurt during this pause, so they are lit for 4.5 seconds, not 4.
  co_await Seconds(kWindDownSeconds);
  SwitchBeams(false);
}

void LaserGunAirCraft::SwitchBeams(bool on) {
  for (const Ref<Laser>& beam : spriteBasedLaserList)
    beam->SetOn(on);
  for (const Ref<LaserGunAirCraftElement>& element : laserGunAirCraftElements) {
    if (on) {
      element->RotateLaser();
    } else {
      element->FinishLaser();
    }
  }
}

void LaserGunAirCraft::LaserOnOnLaserHitTriggered(const RayHit& hit) const {
  if (const Ref<EnemyCollisionBase> enemy = EnemyCollisionManager::OwnerOf(*hit.collider)) {
    enemy->LaserOnOnLaserHitTriggeredEnemy(mainWeaponPower);
  }
}

void LaserGunAirCraft::Describe(Schema<LaserGunAirCraft>& s) {
  s.Base<Component>().Fields(FIELD(spriteBasedLaserList).Required(), FIELD(laserGunAirCraftElements),
                             FIELD(effectLaser).Required(), FIELD(mainWeaponPower));
  s.Operations(OP(StartShootLaser), OP(FinishTweenShootLaser));
}
REGISTER_COMPONENT(LaserGunAirCraft);

}  // namespace korvane
