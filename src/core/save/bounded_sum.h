// A saved count can be any integer that a server or a file gave it, so adding to one must not overflow.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace korvane {

constexpr int BoundedSum(int a, int b) {
  using Limits = std::numeric_limits<int>;
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} + b, Limits::min(), Limits::max()));
}

// What is left of a saved count once `taken` goes, never below nothing.
constexpr int BoundedLeft(int count, int taken) {
  return static_cast<int>(
      std::clamp<std::int64_t>(std::int64_t{count} - taken, 0, std::numeric_limits<int>::max()));
}

}  // namespace korvane
