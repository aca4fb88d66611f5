// A sprite in the world, at 100 pixels a unit with its pivot on the object's position.
#pragma once

#include <memory>

#include "engine/content/assets.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_shapes.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  static void Describe(Schema<SpriteRenderer>& s);

  const std::string& Sprite() const { return sprite; }
  // An empty name draws nothing; an unknown one is a fault as well.
  void SetSprite(std::string_view name);
  // Shows a downloaded picture in place of the sprite, until the next SetSprite.
  void SetPicture(std::shared_ptr<Texture> newPicture) { picture = std::move(newPicture); }

  // Whitens the sprite for a moment of real time, as when it is hit.
  void Flash(float strength = 0.7f, float seconds = 0.06f);
  bool IsFlashing() const;

  // Of the whole canvas. Without a sprite they are the object's position.
  Rect LocalBounds() const;
  Rect WorldBounds() const;

  void Draw(DrawList& list) override;
  void OnEnabled() override;
  void OnDisabled() override;

  bool flipX = false;
  bool flipY = false;
  SpriteMode mode = SpriteMode::Simple;
  // In local units; a side of 0 is the sprite's own.
  Vec2 size{0};
  Vec2 tileOffset{0};
  FillDirection fillDirection = FillDirection::Horizontal;
  float fillAmount = 1;
  bool fillInverted = false;
  // A lasting whiteness from 0 to 1, for clips and tweens.
  float whiteness = 0;

 private:
  friend class Visibility;

  const SpriteInfo* Info() const;
  SpriteImage Shown() const;
  Rect AreaFor(const SpriteImage& image) const;
  void DrawWhiteness(DrawList& list, const Rect& area, const SpriteStyle& style) const;

  SpriteName sprite;
  std::shared_ptr<Texture> picture;
  mutable const SpriteInfo* info = nullptr;
  float flashStrength = 0;
  double flashEnd = 0;
  int watchSlot = -1;
};

}  // namespace engine
