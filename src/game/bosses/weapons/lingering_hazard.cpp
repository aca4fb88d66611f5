/*
 * Starts its lifetime afresh at each enabling and goes back to the pool when that runs out, or
 * sooner on touching a collider tagged DeadZoneBulletHell.
 */
#include "game/bosses/weapons/lingering_hazard.h"

#include "engine/collision/collider.h"
#include "engine/pool/pool.h"
#include "kit/const.h"
#include "kit/delay.h"

namespace korvane {

void LingeringHazard::OnEnabled() {
  Delay(this, lifetime, [this] { Despawn(); });
}

void LingeringHazard::OnTriggerEnter(Collider& other) {
  if (other.HasTag("DeadZoneBulletHell")) Despawn();
}

void LingeringHazard::Despawn() {
  Pool::Named(Const::explosiveName).Despawn(object);
}

}  // namespace korvane
