// Where widgets are. "Screen" is logical pixels from the centre, y up: panels ignore the camera, so for
// them it is the world at a hundred times the scale.
#pragma once

#include <optional>

#include "engine/base/math.h"
#include "engine/render/view.h"

namespace engine {

class Object;

inline constexpr Rect kScreenArea{{-view::kWidth / 2, -view::kHeight / 2},
                                  {view::kWidth / 2, view::kHeight / 2}};

Vec2 PointIn(const Rect& area, Vec2 fraction);

Rect ToScreen(const Object& object, const Rect& localArea);
Vec2 FromScreen(const Object& object, Vec2 screenPoint);
// An area of a descendant, in the units of `ancestor`.
Rect ToAncestor(const Object& descendant, Rect area, const Object& ancestor);

// That of the object's panel or widget, if it has one with a size.
std::optional<Rect> OwnArea(const Object& object);
// The room that an object takes, in its own units: its own area, or else that of its active children.
// Tables and grids on the way are brought up to date first.
std::optional<Rect> ContentArea(const Object& object);

}  // namespace engine
