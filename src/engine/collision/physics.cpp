#include "engine/collision/physics.h"

#include "engine/collision/collision_world.h"

namespace engine::Physics {
namespace {

// Longer rays lose precision and reach nothing more.
constexpr float kLongestRay = 2000;

std::vector<Ref<Collider>> Overlapping(const Convex& area, LayerMask mask) {
  const Pieces wanted(&area, 1);
  std::vector<Ref<Collider>> found;
  CollisionWorld::Get().VisitNear(BoundsOf(wanted), mask, [&](Collider& collider, Pieces shape) {
    if (Overlap(shape, wanted)) found.emplace_back(&collider);
  });
  return found;
}

}  // namespace

std::optional<RayHit> RayCast(Vec2 origin, Vec2 direction, float length, LayerMask mask) {
  const std::vector<RayHit> hits = RayCastAll(origin, direction, length, mask);
  return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::vector<RayHit> RayCastAll(Vec2 origin, Vec2 direction, float length, LayerMask mask) {
  length = std::min(length, kLongestRay);
  const Vec2 end = origin + Normalized(direction) * length;
  std::vector<RayHit> hits;
  const Rect swept{glm::min(origin, end), glm::max(origin, end)};
  CollisionWorld::Get().VisitNear(swept, mask, [&](Collider& collider, Pieces shape) {
    if (const std::optional<RayCrossing> crossing = Cross(shape, origin, end)) {
      hits.push_back(
          {&collider, Lerp(origin, end, crossing->fraction), crossing->normal, crossing->fraction * length});
    }
  });
  std::ranges::sort(hits, {}, &RayHit::distance);
  return hits;
}

std::vector<Ref<Collider>> OverlapPoint(Vec2 point, LayerMask mask) {
  return OverlapCircle(point, 0, mask);
}

std::vector<Ref<Collider>> OverlapCircle(Vec2 centre, float radius, LayerMask mask) {
  return Overlapping(Convex::Circle(centre, radius), mask);
}

std::vector<Ref<Collider>> OverlapRect(Vec2 corner, Vec2 opposite, LayerMask mask) {
  return Overlapping(Convex::Rectangle(corner, opposite), mask);
}

}  // namespace engine::Physics
