// Turns a short drawing into the complete SVG of one sprite: it applies the recipe and adds what the
// drawing uses of the shared prelude, and no more, so that a new ramp there bakes nothing again.
#pragma once

#include "recipe.h"
#include "xml.h"

namespace bake {

struct Sprite {
  Recipe recipe;
  std::string svg;
  std::string key;       // names the bitmap: sprites with the same key share one
  glm::ivec2 texels{0};  // the canvas as stored, before trimming
  glm::vec2 size{0};     // the canvas in logical pixels
  glm::vec2 pivot{0};    // in logical pixels from its top left
  std::array<float, 4> slice{};
};

Sprite Compose(Recipe recipe, const Element& prelude);

// The ids of a sheet's top-level groups.
std::vector<Mention> SheetCells(const std::string& file);

}  // namespace bake
