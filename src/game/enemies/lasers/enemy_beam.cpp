#include "game/enemies/lasers/enemy_beam.h"

#include "engine/content/schema.h"
#include "engine/render/laser.h"
#include "engine/render/particle_system.h"
#include "game/enemies/attached_effects.h"
#include "game/player/ships/aircraft.h"

namespace korvane {

void EnemyBeam::Charge() {
  ShowCharge(true);
}

void EnemyBeam::Burn() {
  ShowCharge(false);
  laser->SetOn(true);
}

void EnemyBeam::Extinguish() {
  ShowCharge(false);
  if (laser) laser->SetOn(false);
}

bool EnemyBeam::IsBurning() const {
  return laser && laser->IsOn();
}

void EnemyBeam::OnCreated() {
  if (!laser) laser = GetComponent<Laser>();
  laser->onHit.Add(this, LaserOnOnLaserHitTriggered);
}

void EnemyBeam::ShowCharge(bool shown) {
  if (warning) warning->SetActive(shown);
  shown ? ShowEffect(chargeEffect) : HideEffect(chargeEffect);
}

void EnemyBeam::LaserOnOnLaserHitTriggered(const RayHit& hit) {
  Aircraft::HitByBeam(*hit.collider);
}

void EnemyBeam::Describe(Schema<EnemyBeam>& s) {
  s.Base<Component>().Fields(FIELD(laser), FIELD(warning), FIELD(chargeEffect));
  s.Operations(OP(Charge), OP(Burn), OP(Extinguish));
}
REGISTER_COMPONENT(EnemyBeam);

}  // namespace korvane
