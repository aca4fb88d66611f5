// The art bake: drawings become bitmaps, the bitmaps of a group become atlas pages, and an index
// tells engine::SpriteCatalog where each sprite lies.
#pragma once

#include "drawing.h"
#include "image.h"
#include "support.h"

namespace bake {

// Every sprite that `artFolder` describes, not yet rasterised. `choose` may change or refuse a recipe.
std::vector<Sprite> PlanSprites(const fs::path& artFolder, const std::function<bool(Recipe&)>& choose = {});

// The sprite's whole canvas, from the cache if it is there.
Image Bitmap(const Sprite& sprite);

void BakeArt(const fs::path& artFolder, const fs::path& outFolder);

}  // namespace bake
