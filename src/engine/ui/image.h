// A widget that shows a sprite, a downloaded picture or a flat colour.
#pragma once

#include <memory>

#include "engine/content/assets.h"
#include "engine/ui/widget.h"

namespace engine {

class Texture;
struct SpriteImage;

class Image : public Widget {
 public:
  // Auto slices a sprite that has borders and fits any other. Fit keeps the sprite's shape inside the
  // widget, where Simple stretches it. Filled is Simple; every mode but Tiled obeys the fill amount.
  NESTED_ENUM(Mode, Auto, Simple, Sliced, Tiled, Filled, Fit, Flat);
  // Horizontal fills from the left, Vertical from the bottom, Radial clockwise from the top.
  NESTED_ENUM(Fill, Horizontal, Vertical, Radial);

  static void Describe(Schema<Image>& s);

  const std::string& Sprite() const { return sprite; }
  // An empty name shows nothing. An unknown one shows nothing and is a fault.
  void SetSprite(std::string_view name);
  // For a name from a server or another player: an unknown one shows the fallback and is no fault.
  void SetForeignSprite(std::string_view name, std::string_view fallback = {});
  // Shown in place of the sprite, until the next is set.
  void SetPicture(std::shared_ptr<const Texture> newPicture);

  Vec2 Size() const override;
  Vec2 NativeSize() const;
  // Takes the size at which the sprite was drawn, and so will each later sprite.
  void UseNativeSize();

  // Whether it is a sliced or flat shape for other widgets to lie on, as against a picture.
  bool IsFrame() const;

  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float amount);

  void Draw(DrawList& list) override;

  Mode mode = Mode::Auto;
  Fill fill = Fill::Horizontal;
  bool fillInverted = false;
  bool flipX = false;
  bool flipY = false;
  bool additive = false;
  // Of a sliced sprite's borders, or a tiled one's tiles. Borders also shrink by themselves in a widget
  // that is smaller than the sprite.
  float borderScale = 1;

 private:
  std::optional<SpriteImage> Source(std::string_view name) const;
  Mode ModeFor(const SpriteImage& source) const;
  Rect FilledPart(Rect area) const;
  void DrawSource(DrawList& list, const SpriteImage& source, Color tint) const;

  SpriteName sprite;
  // Shown on a disabled button; without one the sprite is dimmed.
  SpriteName disabledSprite;
  float fillAmount = 1;
  std::shared_ptr<const Texture> picture;
};

}  // namespace engine
