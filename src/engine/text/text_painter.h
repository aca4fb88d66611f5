// Turns a laid-out text into triangles: all the outlines first, then the letters over them.
#pragma once

#include <string_view>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/text/fonts.h"

namespace engine {

class DrawList;
struct TextLayout;
struct TextStyle;

// A `tint` other than white takes the place of the style's colours. Its alpha fades everything.
void PaintText(DrawList& list, const TextLayout& layout, Vec2 topLeft, const TextStyle& style, Color tint);

// Draws into the glyph pages what PaintText will take for these characters, outlines included, so that a
// text's first painting costs no more than the next.
void PrepareGlyphs(Typeface face, int size, const TextStyle& style, std::u32string_view characters);
void PrepareGlyphs(const TextLayout& layout, const TextStyle& style);

}  // namespace engine
