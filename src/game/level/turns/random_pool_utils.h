// Tells the streamed wave lists how large their pools must be.
#pragma once

#include "core/prelude.h"
#include "engine/content/codec.h"

namespace korvane {

class WaveManager;

namespace RandomPoolUtils {

// How many of each enemy the wave will spawn, in the order of their first appearance. Nothing for no wave.
OrderedMap<Template, int> CountEnemy(Ref<WaveManager> wave);

}  // namespace RandomPoolUtils
}  // namespace korvane
