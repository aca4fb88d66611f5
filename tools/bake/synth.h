// The small synthesiser that plays our music: a few soft subtractive and bell voices, and a drum kit.
#pragma once

#include <vector>

#include "score.h"

namespace bake {

using Samples = std::vector<float>;
constexpr int kSampleRate = 44100;

// Change this with the sound of any voice, so that cached tracks are played again.
constexpr const char* kSynthEdition = "2";

// Interleaved stereo, with some seconds after the last bar for the notes to ring out.
Samples Perform(const Score& score);

}  // namespace bake
