/*
 * Converts areas and points between an object's own units, those of its ancestors and the screen,
 * and measures the room an object takes. Measuring goes down the tree and maps each child's area
 * into its parent's units.
 */
#include "engine/ui/geometry.h"

#include "engine/render/affine.h"
#include "engine/ui/layout.h"
#include "engine/ui/panel.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

// The first two columns are where the scaled x and y axes land. A scale of 2 and a quarter turn
// anticlockwise give (0, 2) and (-2, 0).
Affine LocalToParent(const Object& object) {
  const Quat rotation = object.LocalRotation();
  const Vec3 scale = object.LocalScale();
  return {Vec2(rotation * Vec3{scale.x, 0, 0}), Vec2(rotation * Vec3{0, scale.y, 0}),
          object.LocalPosition2D()};
}

}  // namespace

Vec2 PointIn(const Rect& area, Vec2 fraction) {
  return area.min + area.Size() * fraction;
}

Rect ToScreen(const Object& object, const Rect& localArea) {
  const Rect world = Affine::Of(object).Bounds(localArea);
  return {world.min * view::kPixelsPerUnit, world.max * view::kPixelsPerUnit};
}

Vec2 FromScreen(const Object& object, Vec2 screenPoint) {
  const glm::mat2 basis(object.Basis());
  // An object scaled to nothing has no inverse, so each point maps to its origin.
  if (glm::determinant(basis) == 0) return Vec2{0};
  return glm::inverse(basis) * (screenPoint / view::kPixelsPerUnit - object.Position2D());
}

Rect ToAncestor(const Object& descendant, Rect area, const Object& ancestor) {
  // The ancestor's own transform is not applied, since the result is in its units. Each step takes
  // bounds, so a turned area can grow.
  for (const Object* step = &descendant; step && step != &ancestor; step = step->Parent().Get()) {
    area = LocalToParent(*step).Bounds(area);
  }
  return area;
}

std::optional<Rect> OwnArea(const Object& object) {
  if (const Ref<Panel> panel = object.GetComponent<Panel>(); panel && panel->size != Vec2{0}) {
    return Rect::Around(panel->clipOffset, panel->size);
  }
  const Ref<Widget> widget = object.GetComponent<Widget>();
  if (widget && widget->Size() != Vec2{0}) return widget->Area();
  return std::nullopt;
}

std::optional<Rect> ContentArea(const Object& object) {
  if (const Ref<Layout> layout = object.GetComponent<Layout>(); layout && layout->IsActiveAndEnabled()) {
    // This comes before measuring, because it may move the children whose places are read below.
    layout->Refresh();
  }
  std::optional<Rect> area = OwnArea(object);
  if (area) return area;
  for (const Object* child : object.ChildList()) {
    const std::optional<Rect> inner = child->IsActiveSelf() ? ContentArea(*child) : std::nullopt;
    if (!inner) continue;
    const Rect placed = LocalToParent(*child).Bounds(*inner);
    area = area ? view::Union(*area, placed) : placed;
  }
  return area;
}

}  // namespace engine
