// The game's typefaces. Each is a chain of font files, and a character comes from the first file that
// has it. Measuring needs no renderer. Distances are in ems: multiply them by the size of the text.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/base/enum_names.h"

namespace engine {

NAMED_ENUM(Typeface, Display, Body, BodyBold);

// How much of each pixel a character covers, row by row from the top.
struct GlyphBitmap {
  glm::ivec2 size{0};
  glm::ivec2 offset{0};  // of the top left from the pen on the baseline, y down
  std::vector<uint8_t> coverage;
};

class Fonts {
 public:
  static float Advance(Typeface face, char32_t character);
  static float Kerning(Typeface face, char32_t left, char32_t right);
  static float CapHeight(Typeface face);
  // Whether a font of the typeface has the character, or it is one drawn as nothing: not drawn as a box.
  static bool Draws(Typeface face, char32_t character);
  // With an `outline` (in pixels, like `size`) the result is the stroke that goes under the character.
  static GlyphBitmap Rasterize(Typeface face, char32_t character, int size, int outline);
};

}  // namespace engine
