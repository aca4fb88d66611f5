// Reads the drawings' sidecars (docs/art.md) and multiplies them out into one recipe for each sprite.
#pragma once

#include "recipe.h"
#include "support.h"

namespace bake {

std::vector<Recipe> ReadRecipes(const fs::path& artFolder);

}  // namespace bake
