// A flat transform: what is left of an object's position, rotation and scale once it is seen from
// the front.
#pragma once

#include "engine/base/math.h"

namespace engine {

class Object;

struct Affine {
  Vec2 xAxis{1, 0};
  Vec2 yAxis{0, 1};
  Vec2 origin{0, 0};

  // From the object's local units to the world.
  static Affine Of(const Object& object);

  Vec2 Direction(Vec2 vector) const { return xAxis * vector.x + yAxis * vector.y; }
  Vec2 Point(Vec2 point) const { return origin + Direction(point); }
  // The upright box around a transformed rectangle.
  Rect Bounds(const Rect& rect) const;
  // Applies `inner` first.
  Affine operator*(const Affine& inner) const {
    return {Direction(inner.xAxis), Direction(inner.yAxis), Point(inner.origin)};
  }
};

}  // namespace engine
