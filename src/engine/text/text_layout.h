// Sets a text in a box: breaks it into lines, shrinks it until it fits and, failing that, cuts it
// short with an ellipsis. Distances are logical pixels from the top left of the block, y down.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/text/fonts.h"
#include "engine/text/markup.h"

namespace engine {

struct TextFormat {
  Typeface face = Typeface::Display;
  int size = 24;
  int smallestSize = 24;
  float letterSpacing = 0;  // pixels at the full size
  float lineHeight = 1.2f;  // in ems
  glm::vec2 box{0};         // a side of 0 sets no limit
  int maxLines = 0;         // 0 sets no limit
  float alignment = 0.5f;   // of a line in the block: 0 left, 1 right

  bool operator==(const TextFormat&) const = default;
};

struct PlacedGlyph {
  StyledCharacter character;
  Typeface face = Typeface::Display;
  glm::vec2 pen{0};  // on the baseline
  float advance = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  glm::vec2 extent{0};  // a line is as high as its size, with the capitals in the middle
  int size = 0;         // after shrinking
  int lineCount = 0;
  bool cutShort = false;
  bool brokeWord = false;  // a word was wider than the box even at the smallest size
};

TextLayout LayOutText(const StyledText& text, const TextFormat& format);
// Into a layout that is kept, whose glyphs' room is reused.
void LayOutText(const StyledText& text, const TextFormat& format, TextLayout& into);

}  // namespace engine
