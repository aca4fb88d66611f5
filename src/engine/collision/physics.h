// Questions about the enabled colliders, as they stand at this moment. Lists come in the order in which
// the colliders were enabled.
#pragma once

#include <optional>
#include <vector>

#include "engine/collision/collider.h"
#include "engine/collision/layer_mask.h"

namespace engine {

struct RayHit {
  Ref<Collider> collider;
  Vec2 point{0};
  Vec2 normal{0};
  float distance = 0;
};

namespace Physics {

// The nearest hit. A ray that starts inside a collider hits it at distance 0.
std::optional<RayHit> RayCast(Vec2 origin, Vec2 direction, float length, LayerMask mask);
// Nearest first.
std::vector<RayHit> RayCastAll(Vec2 origin, Vec2 direction, float length, LayerMask mask);

std::vector<Ref<Collider>> OverlapPoint(Vec2 point, LayerMask mask = LayerMask::All());
std::vector<Ref<Collider>> OverlapCircle(Vec2 centre, float radius, LayerMask mask = LayerMask::All());
// Into the caller's list, which it empties first: one kept from call to call stops allocating once grown.
void OverlapCircle(Vec2 centre, float radius, LayerMask mask, std::vector<Ref<Collider>>& found);
std::vector<Ref<Collider>> OverlapRect(Vec2 corner, Vec2 opposite, LayerMask mask = LayerMask::All());

}  // namespace Physics
}  // namespace engine
