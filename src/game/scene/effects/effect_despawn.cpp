/*
 * Sends effects back to their shared pool after a delay, at the end of an animation or on contact
 * with a zone. Each path ends in ReturnToPool, except that of the caption, which is merely hidden.
 */
#include "game/scene/effects/effect_despawn.h"

#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/pool/pool.h"
#include "kit/const.h"
#include "kit/delay.h"

namespace korvane {
namespace {

void ReturnToPool(Ref<Object> effect) {
  Pool::Named(Const::explosiveName).Despawn(effect);
}

}  // namespace

void EffectDespawn::OnSpawned() {
  // The other kind starts no timer and waits for its animation to call OnAnimationExplosionFinish.
  if (typeEffect == TypeEffectDestroy::PracticleEffect) StartRoutine(DespawnByTime());
}

Routine EffectDespawn::DespawnByTime() {
  co_await Seconds(timeDelay);
  ReturnToPool(object);
}

void EffectDespawn::OnAnimationExplosionFinish() {
  ReturnToPool(object);
}

void EffectDespawn::DespawnactiveSkillText() {
  Delay(this, timeDelay, [this] { object->SetActive(false); });
}

void EffectDespawn::Describe(Schema<EffectDespawn>& s) {
  s.Base<Component>().Fields(FIELD(typeEffect), FIELD(timeDelay));
  s.Operations(OP(OnAnimationExplosionFinish), OP(DespawnactiveSkillText));
}
REGISTER_COMPONENT(EffectDespawn);

void EffectDespawnBase::Despawn() {
  // OnEnabled calls this, so the countdown starts anew each time the object is shown.
  Delay(this, timeDespawn, [this] { ReturnToPool(object); });
}

void EffectDespawnBase::OnTriggerEnter(Collider& other) {
  // Leaving the field ends the effect before its time is up.
  if (other.HasTag("DeadZoneBulletHell")) ReturnToPool(object);
}

void EffectDespawnBase::Describe(Schema<EffectDespawnBase>& s) {
  s.Base<Component>().Fields(FIELD(timeDespawn));
}
REGISTER_COMPONENT(EffectDespawnBase);

}  // namespace korvane
