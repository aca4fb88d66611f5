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

}  // namespace korvane
