// Turns a laid-out text into triangles: all the outlines first, then the letters over them.
#pragma once

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace engine {

class DrawList;
struct TextLayout;
struct TextStyle;

// A `tint` other than white takes the place of the style's colours. Its alpha fades everything.
void PaintText(DrawList& list, const TextLayout& layout, Vec2 topLeft, const TextStyle& style, Color tint);

}  // namespace engine
