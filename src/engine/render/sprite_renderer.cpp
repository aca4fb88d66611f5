/*
 * Picks the image to show, a downloaded picture or else the catalogue's sprite, fits it around its
 * pivot and draws it, then lays a white copy on top while the sprite is whitened. Bounds and
 * drawing share one area calculation, so they agree. Visibility tracks the sprite from enabling to
 * disabling.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/content/schema.h"
#include "engine/render/camera.h"
#include "engine/render/view.h"
#include "engine/render/visibility.h"

namespace engine {

void SpriteRenderer::Describe(Schema<SpriteRenderer>& s) {
  s.Base<Renderer>().Fields(FIELD(sprite), FIELD(flipX), FIELD(flipY), FIELD(mode), FIELD(size));
  s.Fields(FIELD(tileOffset), FIELD(fillDirection), FIELD(fillAmount), FIELD(fillInverted), FIELD(whiteness));
  s.Operations(OP_AS("SetSprite", [](SpriteRenderer& self, SpriteName name) { self.SetSprite(name); }),
               OP_AS("Flash", [](SpriteRenderer& self) { self.Flash(); }));
}
REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::SetSprite(std::string_view name) {
  // Dropped before the early return, so that setting the same name again also ends a downloaded
  // picture.
  picture.reset();
  if (name == sprite) return;
  sprite.assign(name);
  if (!name.empty() && !Info()) Log::Fault("{}: unknown sprite \"{}\"", object->Path(), name);
}

void SpriteRenderer::Flash(float strength, float seconds) {
  flashStrength = strength;
  flashEnd = Time::Now(TimeKind::Real) + seconds;
}

bool SpriteRenderer::IsFlashing() const {
  return Time::Now(TimeKind::Real) < flashEnd;
}

const SpriteInfo* SpriteRenderer::Info() const {
  // The pointer is kept until the name differs. An unknown name leaves it null and is looked up
  // again at each call.
  if (!info || info->name != sprite) info = SpriteCatalog::Find(sprite);
  return info;
}

SpriteImage SpriteRenderer::Shown() const {
  if (picture) return SpriteImage::Of(*picture);
  return Info() ? SpriteImage::Of(*info) : SpriteImage{};
}

Rect SpriteRenderer::AreaFor(const SpriteImage& image) const {
  if (!image.texture) return {};
  const Vec2 natural = image.size * view::kUnitsPerPixel;
  const Vec2 shown(size.x > 0 ? size.x : natural.x, size.y > 0 ? size.y : natural.y);
  const Vec2 fromTopLeft = image.pivot / image.size;
  // Here y turns from down to up. A pivot a quarter from the left lies at 0.25, or at 0.75 when
  // flipped. The area then spans -0.75 to 0.25 of the width, and the pivot stays on the object.
  const Vec2 pivot(flipX ? 1 - fromTopLeft.x : fromTopLeft.x, flipY ? fromTopLeft.y : 1 - fromTopLeft.y);
  return {-pivot * shown, (1.f - pivot) * shown};
}

Rect SpriteRenderer::LocalBounds() const {
  return AreaFor(Shown());
}

Rect SpriteRenderer::WorldBounds() const {
  return Affine::Of(*object).Bounds(LocalBounds());
}

void SpriteRenderer::Draw(DrawList& list) {
  const SpriteImage image = Shown();
  const Rect area = AreaFor(image);
  const SpriteStyle style{
      .mode = mode,
      .flipX = flipX,
      .flipY = flipY,
      .unitsPerPixel = view::kUnitsPerPixel,
      .tileOffset = tileOffset,
      .fillDirection = fillDirection,
      .fillAmount = fillAmount,
      .fillInverted = fillInverted,
  };
  DrawImage(list, image, area, Shade(list), style);
  // Shown has just refreshed info, which cannot be null when there is a texture but no picture.
  if (image.texture && !picture) DrawWhiteness(list, area, style);
}

void SpriteRenderer::DrawWhiteness(DrawList& list, const Rect& area, const SpriteStyle& style) const {
  // The stronger of the two holds; they do not add up.
  const float strength = std::max(whiteness, IsFlashing() ? flashStrength : 0);
  if (strength <= 0) return;
  // A silhouette covers the sprite with white. Without one the sprite's own texels are added on
  // top, which brightens it.
  const Blend blend = info->silhouette ? Blend::Normal : Blend::Additive;
  const Pixel white = list.Shade(kWhite.WithAlpha(strength * color.a), blend);
  DrawImage(list, SpriteImage::SilhouetteOf(*info), area, white, style);
}

void SpriteRenderer::OnEnabled() {
  Visibility::Track(*this);
}

void SpriteRenderer::OnDisabled() {
  // Ends the flash, so that it does not go on if the sprite is soon enabled again.
  flashEnd = 0;
  Visibility::Forget(*this);
}

}  // namespace engine
