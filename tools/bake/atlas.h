// The pages of one group, and where each of its bitmaps lies on them.
#pragma once

#include "drawing.h"
#include "image.h"
#include "support.h"

namespace bake {

struct Atlas {
  struct Page {
    glm::ivec2 size{0};
    fs::path file;  // in the cache
  };
  struct Entry {
    int page = 0;
    glm::ivec2 corner{0};
    glm::ivec2 silhouette{-1};  // its corner; negative when there is none
    Rect kept;                  // what trimming left of the canvas
  };

  const Entry& EntryOf(const Sprite& sprite) const;

  std::vector<Page> pages;
  std::map<std::string, Entry> entries;
};

// Packs the sprites, unless the cache already holds pages of the same bitmaps.
Atlas BakeAtlas(const std::vector<const Sprite*>& sprites);

}  // namespace bake
