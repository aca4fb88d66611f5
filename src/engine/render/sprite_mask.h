// Shows what is drawn on this object and below it only where a sprite is opaque: a gleam that stays
// on a hull, a portrait cut to its frame. Each masked batch costs several draw calls, so use a
// panel's clipping for rectangles. Of nested masks the innermost holds.
#pragma once

#include "engine/content/assets.h"
#include "engine/render/drawable.h"

namespace engine {

class SpriteMask : public DrawGroup {
 public:
  static void Describe(Schema<SpriteMask>& s);

  void Enclose(DrawList& list) override;

  SpriteName sprite;
  // In local units, around the object. Zero is the size of a world sprite, placed by its pivot.
  Vec2 size{0};
};

}  // namespace engine
