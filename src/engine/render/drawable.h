// The two kinds of component that make the picture. A Drawable adds triangles; a DrawGroup changes
// how its object and everything below it are drawn (a panel, a mask). Neither registers anywhere:
// each frame's walk over the active objects finds those that are enabled, by the kind that each one
// carries from its construction.
#pragma once

#include "engine/base/color.h"
#include "engine/render/sorting_layer.h"
#include "engine/scene/component.h"

namespace engine {

class DrawList;

class Drawable : public Component {
 public:
  static constexpr BaseKind kKind = BaseKind::Drawable;

  Drawable() : Component(kKind) {}
  // Runs only when a picture is wanted, so it must change nothing that the game can observe.
  virtual void Draw(DrawList& list) = 0;
  // Higher is nearer: a sprite's sorting order, a widget's depth.
  virtual int DrawOrder() const = 0;
  virtual SortingLayer DrawLayer() const { return SortingLayer::Inherit; }
  // A widget fades its children with itself; a world sprite does not.
  virtual float AlphaForChildren() const { return 1; }

  // Tweens and clips tint and fade every kind of drawable through this. Subclasses describe it.
  Color color{1, 1, 1, 1};
};

class DrawGroup : public Component {
 public:
  static constexpr BaseKind kKind = BaseKind::DrawGroup;

  DrawGroup() : Component(kKind) {}
  // Calls the list's BeginPanel, ClipTo, Fade or MaskWith.
  virtual void Enclose(DrawList& list) = 0;
};

}  // namespace engine
