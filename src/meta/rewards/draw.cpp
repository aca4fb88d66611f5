#include "meta/rewards/draw.h"

namespace korvane::Draw {

int ByWeight(std::span<const float> weights) {
  float total = 0;
  for (const float weight : weights)
    total += std::max(weight, 0.f);
  if (total <= 0) return -1;
  const float roll = engine::Random::Range(0.f, total);
  float reached = 0;
  int last = -1;
  for (int index = 0; index < static_cast<int>(weights.size()); ++index) {
    if (weights[index] <= 0) continue;
    reached += weights[index];
    last = index;
    if (roll < reached) return index;
  }
  return last;  // Rounding may leave the roll just past the sum.
}

}  // namespace korvane::Draw
