// What sprites, lines, trails and particles have in common: a tint, a way of blending and a place in
// the drawing order. Below a panel the layer is ignored and the order counts as a widget's depth.
#pragma once

#include "engine/render/drawable.h"

namespace engine {

struct Pixel;

class Renderer : public Drawable {
 public:
  static void Describe(Schema<Renderer>& s);

  int DrawOrder() const override { return sortingOrder; }
  SortingLayer DrawLayer() const override { return sortingLayer; }

  SortingLayer sortingLayer = SortingLayer::Inherit;
  int sortingOrder = 0;
  bool additive = false;

 protected:
  // The vertex colour of this renderer's colour under a further tint.
  Pixel Shade(const DrawList& list, const Color& tint = kWhite) const;
};

}  // namespace engine
