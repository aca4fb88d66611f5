// A line through a list of points: a warning line, a tether, one stretch of a beam.
#pragma once

#include <optional>
#include <vector>

#include "engine/content/assets.h"
#include "engine/render/renderer.h"
#include "engine/render/ribbon.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  static void Describe(Schema<LineRenderer>& s);

  void SetEnds(Vec2 from, Vec2 to) { points = {from, to}; }
  // Of both ends.
  void SetWidth(float newWidth);

  void Draw(DrawList& list) override;

  std::vector<Vec2> points;
  // Points and widths are in the object's own units, and follow it; otherwise they are the world's.
  bool local = false;
  float width = 0.1f;
  // The same as `width` when absent.
  std::optional<float> endWidth;
  // A further tint, reached at the last point.
  Color endTint = kWhite;
  SpriteName sprite;
  // How often the sprite repeats along the line, and how far it is shifted, in sprite lengths.
  float textureScale = 1;
  float textureOffset = 0;

 private:
  std::vector<RibbonPoint> ribbon;
};

}  // namespace engine
