/*
 * Turns an image, an area and a style into rectangles and fans in a draw list. An image is first
 * flipped by swapping its texture corners and margins, so the code for each mode needs no case for
 * flipping. Sliced and tiled drawing, and the straight fills, lay out the whole shape and crop
 * each patch to a window, while a radial fill cuts the outline by lines. Areas have y up, but
 * canvas offsets and texture coordinates have y down, so the conversions between them must stay in
 * step.
 */
#include "engine/render/sprite_shapes.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/render/view.h"

namespace engine {
namespace {

// Keeps a tiny tile over a huge area from filling the list.
constexpr int kMostTilesAcross = 128;

// The sprite and its silhouette share everything but their texels, so one lies exactly over the
// other.
SpriteImage ImageOfTexels(const SpriteInfo& sprite, const TexelRect& texels) {
  const Vec2 pageSize(sprite.page->width, sprite.page->height);
  return {
      .texture = &Texture::OfPage(*sprite.page),
      .uvTopLeft = Vec2(texels.x, texels.y) / pageSize,
      .uvBottomRight = Vec2(texels.x + texels.width, texels.y + texels.height) / pageSize,
      .size = sprite.size,
      .trimOffset = sprite.trimOffset,
      .trimSize = sprite.trimSize,
      .pivot = sprite.pivot,
      .slice = sprite.slice,
  };
}

SpriteImage Flipped(SpriteImage image, const SpriteStyle& style) {
  // The margins on the far sides become the offset of the flipped image. With a canvas 100 wide,
  // an offset of 10 and a trimmed width of 60, it is 30.
  const Vec2 mirroredOffset = image.size - image.trimOffset - image.trimSize;
  if (style.flipX) {
    std::swap(image.uvTopLeft.x, image.uvBottomRight.x);
    std::swap(image.slice.left, image.slice.right);
    image.trimOffset.x = mirroredOffset.x;
  }
  if (style.flipY) {
    std::swap(image.uvTopLeft.y, image.uvBottomRight.y);
    std::swap(image.slice.top, image.slice.bottom);
    image.trimOffset.y = mirroredOffset.y;
  }
  return image;
}

// `fraction` runs from the bottom left of the image's texels.
Vec2 UvAt(const SpriteImage& image, Vec2 fraction) {
  // Texture coordinates grow downwards and fractions upwards, hence 1 - y.
  return glm::mix(image.uvTopLeft, image.uvBottomRight, Vec2(fraction.x, 1 - fraction.y));
}

// The area must have a width and a height, since both are divisors.
Vec2 FractionIn(const Rect& area, Vec2 point) {
  return (point - area.min) / area.Size();
}

// Stretches a part of the texels over `area`, and draws what lies inside `window`.
void DrawPatch(DrawList& list, const SpriteImage& image, const Rect& part, const Rect& area,
               const Rect& window, Pixel color) {
  if (!view::ShareArea(area, window)) return;
  const Rect shown = area.Intersection(window);
  // The texels are cropped in the same proportion as the area, so the picture is cut and not
  // squeezed. If the window shows the left half of the area, only the left half of the part is
  // used.
  const Vec2 low = glm::mix(part.min, part.max, FractionIn(area, shown.min));
  const Vec2 high = glm::mix(part.min, part.max, FractionIn(area, shown.max));
  list.AddRect(*image.texture, shown, UvAt(image, {low.x, high.y}), UvAt(image, {high.x, low.y}), color);
}

void DrawStretched(DrawList& list, const SpriteImage& image, const Rect& area, const Rect& window,
                   Pixel color) {
  DrawPatch(list, image, {{0, 0}, {1, 1}}, image.TrimmedIn(area), window, color);
}

void DrawSliced(DrawList& list, const SpriteImage& image, const Rect& area, const Rect& window, Pixel color,
                float unitsPerPixel) {
  if (!image.slice.Any()) return DrawStretched(list, image, area, window, color);

  // Pairs the insets by corner with y up: bottom left, then top right.
  const Vec2 low(image.slice.left, image.slice.bottom);
  const Vec2 high(image.slice.right, image.slice.top);
  // Borders that do not fit shrink alike on both axes, so that cut corners keep their angle.
  const Vec2 room = area.Size() / glm::max(low + high, Vec2(1e-3f));
  // Two borders of 20 pixels need 0.4 units at 0.01 units a pixel. In an area 0.2 wide the room is
  // 0.005, so each border shrinks to 0.1 and the middle column has no width.
  const float scale = std::min({unitsPerPixel, room.x, room.y});
  const std::array<Vec2, 4> edges{area.min, area.min + low * scale, area.max - high * scale, area.max};
  // The same lines as fractions of the texels. Dividing by the canvas size is right because sliced
  // sprites are never trimmed.
  const std::array<Vec2, 4> cuts{Vec2(0), low / image.size, 1.f - high / image.size, Vec2(1)};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const auto cell = [=](const std::array<Vec2, 4>& lines) {
        return Rect{{lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y}};
      };
      DrawPatch(list, image, cell(cuts), cell(edges), window, color);
    }
  }
}

void DrawTiled(DrawList& list, const SpriteImage& image, const Rect& area, Pixel color,
               const SpriteStyle& style) {
  const Vec2 tile = image.size * style.unitsPerPixel;
  // Starts at most one tile before the area, for negative offsets too. With tiles 1 wide and an
  // offset of 0.25, an area 2 wide starts at -0.25 and takes three columns, the outer ones cropped
  // by the area.
  const Vec2 start = area.min - glm::fract(style.tileOffset) * tile;
  // Beyond the cap the rest of the area stays empty.
  const Vec2 count = glm::min(glm::ceil((area.max - start) / tile), Vec2(kMostTilesAcross));
  for (int row = 0; row < count.y; ++row) {
    for (int column = 0; column < count.x; ++column) {
      const Vec2 cell(column, row);
      DrawStretched(list, image, {start + cell * tile, start + (cell + 1.f) * tile}, area, color);
    }
  }
}

Rect FilledPart(Rect area, const SpriteStyle& style, float amount) {
  const int axis = style.fillDirection == FillDirection::Horizontal ? 0 : 1;
  // A quarter of an area from 0 to 4 is 0 to 1, or 3 to 4 when inverted.
  const float length = (area.max[axis] - area.min[axis]) * amount;
  if (style.fillInverted) {
    area.min[axis] = area.max[axis] - length;
  } else {
    area.max[axis] = area.min[axis] + length;
  }
  return area;
}

// A convex outline of few corners.
struct Outline {
  // A rectangle has four corners and each cut of a convex outline adds at most one, so the two
  // cuts of a dial need six.
  std::array<Vec2, 8> corners{};
  int count = 0;

  void Add(Vec2 corner) {
    if (count < std::ssize(corners)) corners[count++] = corner;
  }
};

// Keeps what lies on the side of the line through `through` that `inward` points to.
Outline Cut(const Outline& outline, Vec2 through, Vec2 inward) {
  Outline kept;
  for (int index = 0; index < outline.count; ++index) {
    const Vec2 from = outline.corners[index];
    const Vec2 to = outline.corners[(index + 1) % outline.count];
    const float fromDepth = glm::dot(from - through, inward);
    const float toDepth = glm::dot(to - through, inward);
    if (fromDepth >= 0) kept.Add(from);
    // Adds the crossing point where an edge changes sides. Depths of 1 and -3 put it a quarter of
    // the way along. A corner exactly on the line has depth 0, so it is kept once and not doubled.
    if (fromDepth * toDepth < 0) kept.Add(glm::mix(from, to, fromDepth / (fromDepth - toDepth)));
  }
  return kept;
}

void DrawOutline(DrawList& list, const SpriteImage& image, const Rect& texels, const Outline& outline,
                 Pixel color) {
  std::array<Vertex, 8> fan;
  for (int index = 0; index < outline.count; ++index) {
    const Vec2 corner = outline.corners[index];
    // Texture coordinates follow from the position, so the picture stays in place however the
    // outline is cut.
    fan[index] = {corner, color, UvAt(image, FractionIn(texels, corner))};
  }
  list.AddFan(*image.texture, std::span(fan).first(outline.count));
}

// Each half of the dial is convex, so it is the image cut by two lines through the centre.
void DrawRadial(DrawList& list, const SpriteImage& image, const Rect& area, Pixel color, float amount,
                bool anticlockwise) {
  const Rect texels = image.TrimmedIn(area);
  // The dial turns about the centre of the whole canvas, which need not be the centre of the
  // trimmed texels.
  const Vec2 centre = area.Centre();
  const Outline whole{{texels.min, {texels.max.x, texels.min.y}, texels.max, {texels.min.x, texels.max.y}},
                      4};
  // The direction in which the hand moves after so many turns from the top. Clockwise it is right
  // at 0 and down at 0.25.
  const auto forward = [anticlockwise](float turns) {
    const float angle = turns * 2 * kPi;
    return Vec2(anticlockwise ? -std::cos(angle) : std::cos(angle), -std::sin(angle));
  };
  for (const float start : {0.f, 0.5f}) {
    if (amount <= start) break;
    const float end = std::min(amount, start + 0.5f);
    // Keeps what lies ahead of the starting hand and behind the ending one. At 0.25 these are the
    // right and the upper half, which leaves the top right quarter. At 0.75 the first pass draws
    // the right half and the second the bottom left quarter.
    DrawOutline(list, image, texels, Cut(Cut(whole, centre, forward(start)), centre, -forward(end)), color);
  }
}

void DrawFilled(DrawList& list, const SpriteImage& image, const Rect& area, Pixel color,
                const SpriteStyle& style) {
  const float amount = Clamp01(style.fillAmount);
  if (style.fillDirection == FillDirection::Radial) {
    DrawRadial(list, image, area, color, amount, style.fillInverted);
  } else {
    // The fill only narrows the window. The slices are laid out for the full area, so the borders
    // do not shrink as a bar empties.
    DrawSliced(list, image, area, FilledPart(area, style, amount), color, style.unitsPerPixel);
  }
}

}  // namespace

SpriteImage SpriteImage::Of(const SpriteInfo& sprite) {
  return ImageOfTexels(sprite, sprite.rect);
}

SpriteImage SpriteImage::Of(const Texture& texture) {
  SpriteImage image;
  image.texture = &texture;
  // An untrimmed canvas with one logical pixel for each texel.
  image.size = image.trimSize = Vec2(texture.Width(), texture.Height());
  image.pivot = image.size / 2.f;
  return image;
}

SpriteImage SpriteImage::SilhouetteOf(const SpriteInfo& sprite) {
  // Falls back to the sprite's own colours when no silhouette was baked.
  return ImageOfTexels(sprite, sprite.silhouette.value_or(sprite.rect));
}

Rect SpriteImage::TrimmedIn(const Rect& area) const {
  const Vec2 scale = area.Size() / size;
  const Vec2 margin = size - trimOffset - trimSize;
  // The lower edge takes the margin below the texels and the upper edge the offset from the top.
  // In a canvas 100 high with an offset of 10 and a trimmed height of 60, the texels cover 0.3 to
  // 0.9 of the area's height.
  return {area.min + Vec2(trimOffset.x, margin.y) * scale, area.max - Vec2(margin.x, trimOffset.y) * scale};
}

void DrawImage(DrawList& list, const SpriteImage& original, const Rect& area, Pixel color,
               const SpriteStyle& style) {
  // The mode functions divide by the area's size and use the texture unchecked, so both are tested
  // here.
  if (!original.texture || color == Pixel{} || area.IsEmpty()) return;
  const SpriteImage image = Flipped(original, style);
  switch (style.mode) {
    case SpriteMode::Simple:
      return list.AddRect(*image.texture, image.TrimmedIn(area), image.uvTopLeft, image.uvBottomRight, color);
    case SpriteMode::Sliced:
      return DrawSliced(list, image, area, area, color, style.unitsPerPixel);
    case SpriteMode::Tiled:
      return DrawTiled(list, image, area, color, style);
    case SpriteMode::Filled:
      return DrawFilled(list, image, area, color, style);
  }
}

void DrawFlatRect(DrawList& list, const Rect& area, Pixel color) {
  list.AddRect(Texture::White(), area, Vec2(0), Vec2(1), color);
}

}  // namespace engine
