// A finger as the object that it came down on sees it, in the pointer hooks of a component.
#pragma once

#include "engine/base/math.h"

namespace engine {

// Positions are logical pixels from the screen's centre, y up.
struct Pointer {
  int fingerId = 0;
  Vec2 position{0};
  Vec2 delta{0};  // since the last frame
  Vec2 pressPosition{0};
};

}  // namespace engine
