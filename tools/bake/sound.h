// The sound bake: sox recipes become WAV effects, ABC tunes become looping Ogg tracks, and an index
// gives engine::SoundCatalog their lengths.
#pragma once

#include "support.h"

namespace bake {

void BakeSound(const fs::path& soundFolder, const fs::path& outFolder);

}  // namespace bake
