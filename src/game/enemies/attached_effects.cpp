/*
 * Shows an effect by switching its object on and playing it, and hides it by switching the object
 * off.
 */
#include "game/enemies/attached_effects.h"

#include "engine/render/particle_system.h"

namespace korvane {

void ShowEffect(Ref<ParticleSystem> effect) {
  if (!effect) return;
  // HideEffect leaves the object off, so it is switched on before Play.
  effect->object->SetActive(true);
  effect->Play();
}

void HideEffect(Ref<ParticleSystem> effect) {
  if (effect) effect->object->SetActive(false);
}

void ShowEffects(const AttachedEffects& effects) {
  std::ranges::for_each(effects, ShowEffect);
}

void HideEffects(const AttachedEffects& effects) {
  std::ranges::for_each(effects, HideEffect);
}

}  // namespace korvane
