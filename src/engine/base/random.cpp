/*
 * Keeps two separate generator streams; each draw advances its own stream's state, so cosmetic
 * draws leave the game's sequence unchanged.
 */
#include "engine/base/random.h"

namespace engine {
namespace {

RandomStream game;
RandomStream cosmetic;

}  // namespace

// SplitMix64. The standard distributions differ between libraries, which would break recorded games.
uint64_t RandomStream::Next() {
  uint64_t bits = state += 0x9e3779b97f4a7c15;
  bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
  bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
  return bits ^ bits >> 31;
}

int RandomStream::Range(int low, int high) {
  // An empty range draws nothing, so the stream does not advance.
  if (high <= low) return low;
  // Widened first, since high - low can overflow an int.
  const auto width = static_cast<uint64_t>(int64_t{high} - low);
  return static_cast<int>(low + static_cast<int64_t>(Next() % width));
}

float RandomStream::Range(float low, float high) {
  return low + (high - low) * Value();
}

float RandomStream::Value() {
  constexpr int kMantissaBits = 24;
  // A float holds 24 bits exactly, so the largest result stays below 1.
  return static_cast<float>(Next() >> (64 - kMantissaBits)) / (1 << kMantissaBits);
}

void Random::Seed(uint64_t seed) {
  game = RandomStream(seed);
  cosmetic = RandomStream(~seed);
}

RandomStream& Random::Game() {
  return game;
}

RandomStream& Random::Cosmetic() {
  return cosmetic;
}

}  // namespace engine
