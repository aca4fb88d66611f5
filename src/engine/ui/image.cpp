/*
 * Works out the size of an image and draws it from a picture, a sprite or a flat colour. A
 * picture, while set, wins over the sprite in both sizing and drawing. Drawing picks a source,
 * then a mode for that source, and then either cuts the area to the fill amount or passes the
 * amount on in the style.
 */
#include "engine/ui/image.h"

#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/render/sprite_shapes.h"
#include "engine/ui/geometry.h"

namespace engine {
namespace {

// The smaller ratio decides the scale, and the pivot shares out the room left over. A 50 by 50
// shape in a 200 by 100 area is scaled by min(4, 2) = 2 to 100 by 100, and a centred pivot puts it
// 50 in from the left.
Rect FittedIn(const Rect& area, Vec2 shape, Vec2 pivot) {
  const Vec2 room = area.Size();
  const Vec2 size = shape * std::min(room.x / shape.x, room.y / shape.y);
  const Vec2 corner = area.min + (room - size) * pivot;
  return {corner, corner + size};
}

FillDirection DirectionOf(Image::Fill fill) {
  if (fill == Image::Fill::Radial) return FillDirection::Radial;
  return fill == Image::Fill::Vertical ? FillDirection::Vertical : FillDirection::Horizontal;
}

}  // namespace

void Image::Describe(Schema<Image>& s) {
  s.Base<Widget>().Fields(FIELD(sprite), FIELD(disabledSprite), FIELD(mode), FIELD(fill), FIELD(fillAmount),
                          FIELD(fillInverted), FIELD(flipX), FIELD(flipY), FIELD(additive),
                          FIELD(borderScale));
  s.Operations(OP(SetSprite), OP(SetFillAmount));
}
REGISTER_COMPONENT(Image);

void Image::SetSprite(std::string_view name) {
  // This comes before the early return, so that setting the same name again still ends a picture.
  picture.reset();
  if (name == sprite) return;
  if (!name.empty() && !SpriteCatalog::Find(name))
    Log::Fault("{}: unknown sprite \"{}\"", object->Path(), name);
  sprite = std::string(name);
  // The two differ only when a side comes from the sprite. With both sides given, a new sprite
  // changes no size and the children can stay.
  if (GivenSize() != Size()) PlaceChildren();
}

void Image::SetForeignSprite(std::string_view name, std::string_view fallback) {
  const bool known = SpriteCatalog::Find(name) != nullptr;
  if (!known && !name.empty()) Log::Debug("no sprite is named \"{}\"", name);
  SetSprite(known ? name : fallback);
}

void Image::SetPicture(std::shared_ptr<const Texture> newPicture) {
  picture = std::move(newPicture);
}

// Each side falls back by itself, without keeping the shape: 120 by 0 given with a 64 by 48 sprite
// makes 120 by 48.
Vec2 Image::Size() const {
  const Vec2 given = GivenSize();
  if (given.x > 0 && given.y > 0) return given;
  const Vec2 native = NativeSize();
  return {given.x > 0 ? given.x : native.x, given.y > 0 ? given.y : native.y};
}

Vec2 Image::NativeSize() const {
  if (picture) return {picture->Width(), picture->Height()};
  const SpriteInfo* info = SpriteCatalog::Find(sprite);
  return info ? info->size : Vec2{0};
}

void Image::UseNativeSize() {
  SetSize(Vec2{0});
}

bool Image::IsFrame() const {
  const SpriteInfo* info = SpriteCatalog::Find(sprite);
  return mode == Mode::Flat || (info && info->slice.Any());
}

void Image::SetFillAmount(float amount) {
  // A NaN, as from 0 / 0 in a progress sum, counts as empty.
  fillAmount = std::isnan(amount) ? 0 : Clamp01(amount);
}

void Image::Draw(DrawList& list) {
  if (fillAmount <= 0 || !list.Shows(Area())) return;
  if (mode == Mode::Flat) {
    DrawFlatRect(list, FilledPart(Area()),
                 list.Shade(GreyedColor(), additive ? Blend::Additive : Blend::Normal));
    return;
  }
  const bool swapped = IsGreyed() && !disabledSprite.empty();
  if (const auto source = Source(swapped ? disabledSprite : sprite)) {
    DrawSource(list, *source, swapped ? color : GreyedColor());
  }
}

std::optional<SpriteImage> Image::Source(std::string_view name) const {
  if (picture) return SpriteImage::Of(*picture);
  const SpriteInfo* info = SpriteCatalog::Find(name);
  return info ? std::optional(SpriteImage::Of(*info)) : std::nullopt;
}

// A straight bar whose source has borders is sliced instead of filled, so that its ends are not
// cut off. A radial fill stays Filled, borders or not.
Image::Mode Image::ModeFor(const SpriteImage& source) const {
  const bool isBar = mode == Mode::Filled && fill != Fill::Radial;
  if ((mode == Mode::Auto || isBar) && source.slice.Any()) return Mode::Sliced;
  return mode == Mode::Auto ? Mode::Fit : mode;
}

Rect Image::FilledPart(Rect area) const {
  const int axis = fill == Fill::Vertical ? 1 : 0;
  // At a fill of 0.25, a bar 200 wide misses 150: its left 50 stay, or its right 50 when inverted.
  const float missing = area.Size()[axis] * (1 - fillAmount);
  if (fillInverted) {
    area.min[axis] += missing;
  } else {
    area.max[axis] -= missing;
  }
  return area;
}

void Image::DrawSource(DrawList& list, const SpriteImage& source, Color tint) const {
  SpriteStyle style{.flipX = flipX, .flipY = flipY, .unitsPerPixel = borderScale};
  Rect area = Area();
  const Mode shape = ModeFor(source);
  if (shape == Mode::Fit) area = FittedIn(area, source.size, FractionOf(GetPivot()));

  if (shape == Mode::Sliced) {
    // Measured on the whole area, before the fill cuts it, so the borders do not shrink as a bar
    // empties. A sprite 100 wide in a widget 50 wide gets borders at half scale; a larger widget
    // never enlarges them.
    const Vec2 share = area.Size() / source.size;
    style.mode = SpriteMode::Sliced;
    style.unitsPerPixel *= std::min({1.f, share.x, share.y});
    // A bar keeps both of its ends as it empties.
    area = FilledPart(area);
  } else if (shape == Mode::Tiled) {
    style.mode = SpriteMode::Tiled;
  } else if (fillAmount < 1) {
    style.mode = SpriteMode::Filled;
    style.fillDirection = DirectionOf(fill);
    style.fillAmount = fillAmount;
    style.fillInverted = fillInverted;
  }
  DrawImage(list, source, area, list.Shade(tint, additive ? Blend::Additive : Blend::Normal), style);
}

}  // namespace engine
