/*
 * Turns weights and ranges into random results, all drawn through DrawAmount, which can return
 * either end of its range.
 */
#include "core/save/mode_draws.h"

#include <algorithm>

#include "engine/base/random.h"

namespace korvane::save {

int DrawTier(std::span<const int> weights) {
  int roll = DrawAmount({0, 100});
  int tier = 0;
  // With weights 70 and 15 first, a roll of 85 leaves 15, which does not exceed the second, so
  // tier 1 is drawn.
  while (tier + 1 < std::ssize(weights) && roll > weights[tier]) {
    roll -= weights[tier++];
  }
  return tier;
}

int DrawAmount(AmountRange range) {
  return engine::Random::Range(range.least, range.most + 1);
}

int DrawGold(AmountRange range) {
  constexpr int kStep = 100;
  return (DrawAmount(range) + kStep - 1) / kStep * kStep;
}

std::vector<int> DrawAllowedAircraft(AircraftTypeEnum last) {
  constexpr size_t kAllowed = 4;
  std::vector<int> allowed = {engine::ToInt(AircraftTypeEnum::BataFD)};
  // Repeats and unflyable types are drawn again, so the loop ends only if three more flyable types
  // exist up to last.
  while (allowed.size() < kAllowed) {
    const int type = DrawAmount({1, engine::ToInt(last)});
    const bool isNew = std::ranges::find(allowed, type) == allowed.end();
    if (isNew && IsFlyable(static_cast<AircraftTypeEnum>(type))) allowed.push_back(type);
  }
  return allowed;
}

}  // namespace korvane::save
