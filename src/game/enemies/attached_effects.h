// Effects that hang on an enemy, such as the glow of a charging gun, and are hidden between their uses.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class ParticleSystem;
}

namespace korvane {

using AttachedEffects = std::vector<Ref<ParticleSystem>>;

// An effect that is not set is passed over.
void ShowEffect(Ref<ParticleSystem> effect);
void HideEffect(Ref<ParticleSystem> effect);
void ShowEffects(const AttachedEffects& effects);
void HideEffects(const AttachedEffects& effects);

}  // namespace korvane
