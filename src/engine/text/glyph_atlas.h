// Pictures of characters, drawn when first needed and packed into textures in memory.
#pragma once

#include "engine/base/math.h"
#include "engine/text/fonts.h"

namespace engine {

class Texture;

struct GlyphPicture {
  const Texture* texture = nullptr;  // null for a space
  Vec2 uvTopLeft{0};
  Vec2 uvBottomRight{0};
  Vec2 offset{0};  // of the top left from the pen, in logical pixels, y down
  Vec2 size{0};
};

// With an `outline` (how far it reaches past the character) the picture is that of the stroke.
const GlyphPicture& FindGlyphPicture(Typeface face, char32_t character, int size, float outline = 0);
// Makes the next page ready when the one being filled is nearly full: for letters prepared at a load.
void KeepGlyphRoomAhead();
// How many this process has drawn: a fight, prepared as it loads, draws none of its texts' letters.
int GlyphPicturesDrawn();

}  // namespace engine
