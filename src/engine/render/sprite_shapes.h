// The ways to lay a sprite over a rectangle: stretched, nine-sliced, tiled or partly filled. World
// sprites and widgets share them.
#pragma once

#include "engine/base/enum_names.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_catalog.h"

namespace engine {

// Something to draw: a baked sprite or a whole texture. Sizes are logical pixels, y down.
struct SpriteImage {
  const Texture* texture = nullptr;
  Vec2 uvTopLeft{0};
  Vec2 uvBottomRight{1};
  Vec2 size{0};
  Vec2 trimOffset{0};
  Vec2 trimSize{0};
  Vec2 pivot{0};
  SliceInsets slice;

  static SpriteImage Of(const SpriteInfo& sprite);
  static SpriteImage Of(const Texture& texture);
  // The sprite's white shape. One baked without it gives itself, to be drawn additively.
  static SpriteImage SilhouetteOf(const SpriteInfo& sprite);

  // The part of `area` that has texels when the whole canvas is stretched over it.
  Rect TrimmedIn(const Rect& area) const;
};

NAMED_ENUM(SpriteMode, Simple, Sliced, Tiled, Filled);

// Horizontal fills from the left, Vertical from the bottom, Radial clockwise from the top.
NAMED_ENUM(FillDirection, Horizontal, Vertical, Radial);

struct SpriteStyle {
  SpriteMode mode = SpriteMode::Simple;
  bool flipX = false;
  bool flipY = false;
  // Local units for one pixel of a border or a tile: 1 for widgets, 0.01 in the world.
  float unitsPerPixel = 1;
  Vec2 tileOffset{0};  // in tiles; a rising offset moves the pattern left and down
  FillDirection fillDirection = FillDirection::Horizontal;
  float fillAmount = 1;
  bool fillInverted = false;  // from the other side, or anticlockwise
};

// Lays the image's whole canvas over `area`. Take `color` from DrawList::Shade.
void DrawImage(DrawList& list, const SpriteImage& image, const Rect& area, Pixel color,
               const SpriteStyle& style = {});

void DrawFlatRect(DrawList& list, const Rect& area, Pixel color);

}  // namespace engine
