// The one screen that everything is laid out for, and rectangle arithmetic on it.
#pragma once

#include <glm/common.hpp>

#include "engine/base/math.h"

namespace engine::view {

inline constexpr int kWidth = 720;
inline constexpr int kHeight = 1280;
inline constexpr float kPixelsPerUnit = 100;
inline constexpr float kUnitsPerPixel = 1 / kPixelsPerUnit;
inline constexpr float kHalfWidth = 3.6f;
inline constexpr float kHalfHeight = 6.4f;

inline Rect Area() {
  return {{-kHalfWidth, -kHalfHeight}, {kHalfWidth, kHalfHeight}};
}

inline Rect Union(const Rect& a, const Rect& b) {
  return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

// Touching edges do not count.
inline bool ShareArea(const Rect& a, const Rect& b) {
  return !a.Intersection(b).IsEmpty();
}

}  // namespace engine::view
