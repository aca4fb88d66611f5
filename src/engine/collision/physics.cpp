/*
 * Answers each query in two stages: CollisionWorld::FindNear picks the colliders whose bounds
 * overlap those of the area or ray, then the exact geometry test runs on their pieces. The public
 * functions are thin layers over the local Overlapping and Cross. FindNear's list holds only until
 * its next call, so results are copied out as they are found.
 */
#include "engine/collision/physics.h"

#include "engine/collision/collision_world.h"

namespace engine::Physics {
namespace {

// Longer rays lose precision and reach nothing more.
constexpr float kLongestRay = 2000;

void Overlapping(const Convex& area, LayerMask mask, std::vector<Ref<Collider>>& found) {
  const Pieces wanted(&area, 1);
  found.clear();
  for (const CollisionWorld::Near& near : CollisionWorld::Get().FindNear(BoundsOf(wanted), mask)) {
    if (Overlap(near.pieces, wanted)) found.emplace_back(near.collider);
  }
}

std::vector<Ref<Collider>> Overlapping(const Convex& area, LayerMask mask) {
  std::vector<Ref<Collider>> found;
  Overlapping(area, mask, found);
  return found;
}

// Calls `hit` with each collider that the ray crosses, in the order in which they were enabled.
template <class Hit>
void Cross(Vec2 origin, Vec2 direction, float length, LayerMask mask, Hit&& hit) {
  length = std::min(length, kLongestRay);
  // The direction may have any length, since it is normalised here. The crossing's fraction times
  // `length` is then a distance: 0.25 of a ray of 10 is 2.5.
  const Vec2 end = origin + Normalized(direction) * length;
  // Taken per axis, so that min stays below max whichever way the ray points.
  const Rect swept{glm::min(origin, end), glm::max(origin, end)};
  for (const CollisionWorld::Near& near : CollisionWorld::Get().FindNear(swept, mask)) {
    if (const std::optional<RayCrossing> crossing = engine::Cross(near.pieces, origin, end)) {
      // `hit` runs while FindNear's list is still being read, so it must not start another query.
      hit(RayHit{near.collider, Lerp(origin, end, crossing->fraction), crossing->normal,
                 crossing->fraction * length});
    }
  }
}

}  // namespace

// The nearest, and of several as near the one enabled first.
std::optional<RayHit> RayCast(Vec2 origin, Vec2 direction, float length, LayerMask mask) {
  std::optional<RayHit> nearest;
  Cross(origin, direction, length, mask, [&](RayHit&& hit) {
    if (!nearest || hit.distance < nearest->distance) nearest = std::move(hit);
  });
  return nearest;
}

std::vector<RayHit> RayCastAll(Vec2 origin, Vec2 direction, float length, LayerMask mask) {
  std::vector<RayHit> hits;
  Cross(origin, direction, length, mask, [&](RayHit&& hit) { hits.push_back(std::move(hit)); });
  // Sorted by distance alone; the sort promises no order among equal distances.
  std::ranges::sort(hits, {}, &RayHit::distance);
  return hits;
}

std::vector<Ref<Collider>> OverlapPoint(Vec2 point, LayerMask mask) {
  // A circle of radius 0 still overlaps what it touches, thanks to the slack in the overlap test.
  return OverlapCircle(point, 0, mask);
}

std::vector<Ref<Collider>> OverlapCircle(Vec2 centre, float radius, LayerMask mask) {
  return Overlapping(Convex::Circle(centre, radius), mask);
}

void OverlapCircle(Vec2 centre, float radius, LayerMask mask, std::vector<Ref<Collider>>& found) {
  Overlapping(Convex::Circle(centre, radius), mask, found);
}

std::vector<Ref<Collider>> OverlapRect(Vec2 corner, Vec2 opposite, LayerMask mask) {
  return Overlapping(Convex::Rectangle(corner, opposite), mask);
}

}  // namespace engine::Physics
