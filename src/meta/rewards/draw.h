// How boxes, the wheel and chests choose: from the weights of their tables, on the game's random stream, so
// that a seed replays what it drew.
#pragma once

#include <span>

#include "engine/base/random.h"

namespace korvane::Draw {

// From 0 to 100, both included, in thousandths.
inline float Percent() {
  constexpr int kSteps = 100000;
  return static_cast<float>(engine::Random::Range(0, kSteps + 1)) * 100.f / kSteps;
}

// The position of the chosen weight. Weights of 0 or less are never chosen; -1 when all are.
int ByWeight(std::span<const float> weights);

// The key, 1 to N, of the first row whose running total (up to 100) reaches the draw; 1 when none does.
template <class Table, class Threshold>
int ByRunningTotal(const Table& table, Threshold threshold) {
  const float roll = Percent();
  for (int key = 1; key <= static_cast<int>(table.size()); ++key) {
    if (roll <= table.Get(key).*threshold) return key;
  }
  return 1;
}

}  // namespace korvane::Draw
