/*
 * Multiplies the renderer's own colour by a tint and has the draw list turn it into a vertex
 * colour, blended additively or normally.
 */
#include "engine/render/renderer.h"

#include "engine/content/schema.h"
#include "engine/render/draw_list.h"

namespace engine {

void Renderer::Describe(Schema<Renderer>& s) {
  s.Base<Component>().Fields(FIELD(color), FIELD(additive), FIELD(sortingLayer), FIELD(sortingOrder));
}

Pixel Renderer::Shade(const DrawList& list, const Color& tint) const {
  return list.Shade(color * tint, additive ? Blend::Additive : Blend::Normal);
}

}  // namespace engine
