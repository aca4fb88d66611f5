// A band along a row of points: the shape of every line, trail, beam and bolt.
#pragma once

#include <span>
#include <string_view>

#include "engine/render/draw_list.h"

namespace engine {

struct RibbonPoint {
  Vec2 position{0};
  float width = 0;
  Pixel color;
  // How far along the sprite this point is. The sprite repeats at each whole number.
  float along = 0;
};

// The sprite's x runs along the band. Without one the band is white with soft edges.
void DrawRibbon(DrawList& list, std::string_view sprite, std::span<const RibbonPoint> points);

}  // namespace engine
