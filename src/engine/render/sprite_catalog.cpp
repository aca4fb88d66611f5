/*
 * Reads the baked index into pages and sprites when a query first needs it, and answers every
 * later query from that copy. Sprites point to their pages and the name map points to the sprites,
 * so neither vector may change once the index is built.
 */
#include "engine/render/sprite_catalog.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/base/folders.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/content/assets.h"

namespace engine {
namespace {

std::istream& operator>>(std::istream& in, glm::vec2& pair) {
  return in >> pair.x >> pair.y;
}

// The index has a line for each page, followed by a line for each sprite of that page's group.
struct Index {
  Index() {
    std::ifstream in(Folders::Baked() + "/sprites.index");
    if (!in) Log::Error("There is no baked art in {}. Run ./play to make it.", Folders::Baked());
    // Page numbers wait here because the pages can still move while their vector grows. Entry i
    // belongs to sprite i only until the sort.
    std::vector<size_t> pageOfSprite;
    for (std::string kind; in >> kind;) {
      if (kind == "page") {
        ReadPage(in);
      } else {
        in >> pageOfSprite.emplace_back();
        ReadSprite(in);
      }
    }
    for (size_t i = 0; i < sprites.size(); ++i) {
      sprites[i].page = &pages.at(pageOfSprite[i]);
    }
    // Sorting moves the sprites, so it comes after the page links, which go by position, and
    // before the map takes their addresses.
    std::ranges::sort(sprites, {}, &SpriteInfo::name);
    for (const SpriteInfo& sprite : sprites) {
      byName.emplace(sprite.name, &sprite);
    }
  }

  void ReadPage(std::istream& in) {
    SpritePage page{.index = static_cast<int>(pages.size())};
    in >> page.width >> page.height >> page.group >> page.file;
    page.file = Folders::Baked() + "/" + page.file;
    pages.push_back(std::move(page));
  }

  void ReadSprite(std::istream& in) {
    SpriteInfo& sprite = sprites.emplace_back();
    in >> sprite.rect.x >> sprite.rect.y >> sprite.rect.width >> sprite.rect.height;
    TexelRect silhouette = sprite.rect;
    in >> silhouette.x >> silhouette.y;
    // A negative x means that there is no silhouette. Otherwise it shares the sprite's width and
    // height.
    if (silhouette.x >= 0) sprite.silhouette = silhouette;
    in >> sprite.size >> sprite.trimOffset >> sprite.trimSize >> sprite.pivot;
    in >> sprite.slice.left >> sprite.slice.top >> sprite.slice.right >> sprite.slice.bottom;
    // The name is the rest of the line, so it may contain spaces.
    std::getline(in >> std::ws, sprite.name);
  }

  std::vector<SpritePage> pages;
  std::vector<SpriteInfo> sprites;
  StringMap<const SpriteInfo*> byName;
};

const Index& TheIndex() {
  static const Index index;
  return index;
}

}  // namespace

const SpriteInfo* SpriteCatalog::Find(std::string_view name) {
  const auto found = TheIndex().byName.find(name);
  return found == TheIndex().byName.end() ? nullptr : found->second;
}

std::span<const SpriteInfo> SpriteCatalog::All() {
  return TheIndex().sprites;
}

std::span<const SpriteInfo> SpriteCatalog::WithPrefix(std::string_view prefix) {
  const auto start = [&](const SpriteInfo& sprite) {
    return std::string_view(sprite.name).substr(0, prefix.size());
  };
  // Names cut to the prefix's length are still in sorted order, so a binary search finds the
  // range. An empty prefix matches every sprite.
  return std::ranges::equal_range(All(), prefix, {}, start);
}

std::span<const SpritePage> SpriteCatalog::Pages() {
  return TheIndex().pages;
}

ASSET_KIND("sprite", [](std::string_view name) { return SpriteCatalog::Find(name) != nullptr; });

}  // namespace engine
