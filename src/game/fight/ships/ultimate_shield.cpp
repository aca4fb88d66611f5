/*
 * Turns a harmful contact, whether entering or lasting, into the loss of the shield, which TakeHit
 * asks of the ship that carries it.
 */
#include "game/fight/ships/ultimate_shield.h"

#include "engine/content/schema.h"
#include "engine/pool/pool.h"
#include "game/fight/player_init.h"
#include "game/fight/ships/aircraft.h"
#include "game/fight/ships/hostile_contacts.h"
#include "game/fight/shots/ubh_shot_ctrl.h"

namespace korvane {

void AirCraftUltimateShield::Shoot() {
  if (gun && object->IsActiveInScene()) gun->StartShotRoutine();
}

void AirCraftUltimateShield::Burst() {
  object->SetActive(false);
  Pool::Named("ExplosionPool").SpawnEffect(particle_Exp, object->Position());
}

void AirCraftUltimateShield::OnTriggerEnter(Collider& other) {
  // The order matters: TakeHit hides the shield, so it must be asked only after the contact is
  // known to hurt. Where it answers false, the other object is neither told nor erased.
  if (!HurtsOnEntering(other) || !TakeHit()) return;
  TellHostileContact(other);
  EraseIfBullet(other);
}

void AirCraftUltimateShield::OnTriggerStay(Collider& other) {
  if (HurtsWhileTouching(other)) TakeHit();
}

bool AirCraftUltimateShield::TakeHit() {
  Aircraft& ship = *object->GetComponentInParent<Aircraft>();
  ship.HideUltimateShield();
  return ship.playerInitScript->IsLocal();
}

void AirCraftUltimateShield::Describe(Schema<AirCraftUltimateShield>& s) {
  s.Base<Component>().Fields(FIELD(particle_Exp), FIELD(gun));
}
REGISTER_COMPONENT(AirCraftUltimateShield);

}  // namespace korvane
