// Turns the mix down for as long as it would clip, and lets it come back gently.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {

class Limiter {
 public:
  static constexpr float kCeiling = 0.95f;

  void Apply(std::span<float> samples) {
    for (float& sample : samples) {
      level = std::max({std::abs(sample), level * kRecovery, kCeiling});
      sample *= kCeiling / level;
    }
  }

 private:
  static constexpr float kRecovery = 0.99996f;  // for each stereo sample: 6 dB in a fifth of a second

  float level = kCeiling;
};

}  // namespace engine
