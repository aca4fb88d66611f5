// Brings each touch to the topmost widget that catches touches or, where there is none, to a collider in
// the world, and calls the pointer hooks of that object's enabled components. The object keeps the touch
// until the finger lifts, unless a scroll view above it takes the drag over.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/ref.h"

namespace engine {

class Object;

// Points are logical pixels from the screen's centre, y up.
class PointerRouter {
 public:
  static bool IsOverUi(Vec2 screenPoint);
  // The object that a touch here would reach.
  static Ref<Object> TargetAt(Vec2 screenPoint);
};

}  // namespace engine
