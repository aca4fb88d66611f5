/*
 * Works out the rectangle that the sprite's canvas covers and hands its trimmed part to the draw
 * list as a mask. An unknown sprite sets no mask.
 */
#include "engine/render/sprite_mask.h"

#include "engine/content/schema.h"
#include "engine/render/sprite_shapes.h"
#include "engine/render/view.h"

namespace engine {

void SpriteMask::Describe(Schema<SpriteMask>& s) {
  s.Base<Component>().Fields(FIELD(sprite).Required(), FIELD(size));
}
REGISTER_COMPONENT(SpriteMask);

void SpriteMask::Enclose(DrawList& list) {
  const SpriteInfo* info = SpriteCatalog::Find(sprite);
  if (!info) return;
  const SpriteImage image = SpriteImage::Of(*info);
  // From the pivot to the canvas centre, with y turned upwards: a 100 by 100 canvas with pivot
  // (50, 100) has its centre 50 pixels above the object.
  const Vec2 centre = (image.size / 2.f - image.pivot) * Vec2(1, -1) * view::kUnitsPerPixel;
  const Rect area =
      size == Vec2(0) ? Rect::Around(centre, image.size * view::kUnitsPerPixel) : Rect::Around(Vec2(0), size);
  list.MaskWith(*image.texture, image.TrimmedIn(area), image.uvTopLeft, image.uvBottomRight);
}

}  // namespace engine
