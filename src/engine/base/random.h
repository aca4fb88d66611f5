// The run's random numbers. The same seed and input give the same game, so whatever only changes the
// picture or the sound draws from Cosmetic() and leaves the game's stream alone.
#pragma once

#include <cstdint>
#include <iterator>

#include "engine/base/math.h"

namespace engine {

class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 0) : state(seed) {}

  // Excludes `high`; an empty range gives `low`.
  int Range(int low, int high);
  float Range(float low, float high);
  // In 0..1.
  float Value();

 private:
  uint64_t Next();

  uint64_t state;
};

namespace Random {

void Seed(uint64_t seed);
RandomStream& Game();
RandomStream& Cosmetic();

inline int Range(int low, int high) {
  return Game().Range(low, high);
}

inline float Range(float low, float high) {
  return Game().Range(low, high);
}

inline float Value() {
  return Game().Value();
}

// Throws on an empty list.
template <class List>
auto& Pick(List& list) {
  return list.at(Range(0, static_cast<int>(std::size(list))));
}

}  // namespace Random
}  // namespace engine
