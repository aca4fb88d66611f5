/*
 * Turns a list of points into a ribbon whose width, tint and texture position change evenly with
 * distance. Draw measures the whole line first, then walks it again to give each point its share
 * of that length.
 */
#include "engine/render/line_renderer.h"

#include "engine/content/schema.h"

namespace engine {

void LineRenderer::Describe(Schema<LineRenderer>& s) {
  s.Base<Renderer>().Fields(FIELD(points), FIELD(local), FIELD(width), FIELD(endWidth), FIELD(endTint));
  s.Fields(FIELD(sprite), FIELD(textureScale), FIELD(textureOffset));
  s.Operations(OP(SetWidth));
}
REGISTER_COMPONENT(LineRenderer);

void LineRenderer::SetWidth(float newWidth) {
  width = newWidth;
  endWidth.reset();
}

void LineRenderer::Draw(DrawList& list) {
  float length = 0;
  for (size_t index = 1; index < points.size(); ++index)
    length += glm::distance(points[index - 1], points[index]);
  // No points, a single point or points that all coincide stop here, since t divides by this
  // length.
  if (length <= 0) return;

  ribbon.clear();
  float covered = 0;
  for (const Vec2 point : points) {
    if (!ribbon.empty()) covered += glm::distance(ribbon.back().position, point);
    const float t = covered / length;
    const float widthHere = std::max(0.f, Lerp(width, endWidth.value_or(width), t));
    ribbon.push_back(
        {point, widthHere, Shade(list, Lerp(kWhite, endTint, t)), textureOffset + t * textureScale});
  }
  if (!local) list.SetTransform({});
  DrawRibbon(list, sprite, ribbon);
}

}  // namespace engine
