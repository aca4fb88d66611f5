/*
 * Flattens a 3D transform to two axes and an origin, and boxes transformed rectangles.
 */
#include "engine/render/affine.h"

#include "engine/scene/object.h"

namespace engine {

Affine Affine::Of(const Object& object) {
  const glm::mat3& basis = object.Basis();
  return {Vec2(basis[0]), Vec2(basis[1]), object.Position2D()};
}

Rect Affine::Bounds(const Rect& rect) const {
  const Vec2 half = rect.Size() / 2.f;
  const Vec2 centre = Point(rect.Centre());
  // Absolute values stop mirrored or turned axes from shrinking the box.
  const Vec2 reach = glm::abs(xAxis * half.x) + glm::abs(yAxis * half.y);
  return {centre - reach, centre + reach};
}

}  // namespace engine
