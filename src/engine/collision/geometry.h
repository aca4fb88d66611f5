// The geometry under the colliders. Every shape is one or more convex pieces in world space, and
// this file answers the three questions asked of pieces: do they overlap, where, and does a ray hit.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "engine/base/math.h"

namespace engine {

// A point, segment, triangle or quadrilateral, grown by a radius.
struct Convex {
  std::array<Vec2, 4> corners;
  int count = 0;
  float radius = 0;

  static Convex Circle(Vec2 centre, float radius) { return {{centre}, 1, radius}; }
  static Convex Segment(Vec2 from, Vec2 to, float radius) { return {{from, to}, 2, radius}; }
  static Convex Rectangle(Vec2 corner, Vec2 opposite);
};

struct Penetration {
  Vec2 point{0};
  Vec2 normal{0};  // from the first shape towards the second
  float depth = 0;
};

struct RayCrossing {
  float fraction = 0;
  Vec2 normal{0};
};

using Pieces = std::span<const Convex>;

// There must be at least one piece.
Rect BoundsOf(Pieces shape);
bool Overlap(Pieces a, Pieces b);
// Where the two shapes are deepest in each other.
std::optional<Penetration> Penetrate(Pieces a, Pieces b);
// A ray that starts inside the shape crosses it at fraction 0.
std::optional<RayCrossing> Cross(Pieces shape, Vec2 from, Vec2 to);

}  // namespace engine
