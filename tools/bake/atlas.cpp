/*
 * Packs the bitmaps of one group into pages and keeps pages and layout in the cache. BakeAtlas
 * reduces the sprites to distinct entries and hashes their keys into the name of the atlas. If the
 * layout of that name is missing, DrawPages loads the tiles, packs them and draws the pages; in
 * both cases ReadLayout then parses the stored text. An existing layout stands for finished pages,
 * so DrawPages must write the pages before it returns the text.
 */
#include "atlas.h"

#include <fmt/core.h>
#include <sstream>

#include "art.h"
#include "cache.h"
#include "packer.h"

namespace bake {
namespace {

// Matches the one texel that PastePadded writes around a picture. With less, that border would
// land on a neighbour or outside the page.
constexpr int kPadding = 1;

// Trimming and flashing change the tile but not the bitmap, so they are added to the key here.
// Sprites that differ just in name or pivot share one entry.
std::string EntryKey(const Sprite& sprite) {
  return sprite.key + (sprite.recipe.trim ? "t" : "") + (sprite.recipe.flash ? "f" : "");
}

std::string PageName(const std::string& atlasKey, size_t page) {
  return fmt::format("pages/{}-{}.png", atlasKey, page);
}

// A trimmed bitmap. Its silhouette is packed in the same box, which keeps the two on one page.
struct Tile {
  Tile(std::string key, const Sprite& sprite) : key(std::move(key)) {
    const Recipe& recipe = sprite.recipe;
    const Image canvas = Bitmap(sprite);
    kept = recipe.trim ? canvas.VisibleArea() : Rect{0, 0, canvas.Width(), canvas.Height()};
    // VisibleArea returns a zero width for a drawing that shows nothing.
    if (kept.width == 0) throw BakeError(recipe.name.where, "'" + recipe.name.text + "' is empty");
    image = canvas.Cropped(kept);

    box = glm::ivec2(kept.width, kept.height) + 2 * kPadding;
    if (recipe.flash) {
      // The silhouette goes beside a tall box and below a wide one, which keeps the whole nearer
      // to a square. A kept area of 30 by 50 has a box of 32 by 52, so the silhouette lies 32 to
      // the right and the box becomes 64 by 52.
      toSilhouette = box.x <= box.y ? glm::ivec2(box.x, 0) : glm::ivec2(0, box.y);
      box += *toSilhouette;
    }
    if (box.x > kLargestPage || box.y > kLargestPage) {
      throw BakeError(recipe.name.where, "'" + recipe.name.text + "' is too large for a page");
    }
  }

  std::string key;
  Rect kept;
  Image image;
  glm::ivec2 box{0};
  std::optional<glm::ivec2> toSilhouette;
};

// Puts the pages into the cache and returns their layout, as ReadLayout takes it.
std::string DrawPages(const std::map<std::string, const Sprite*>& distinct, const std::string& atlasKey) {
  std::vector<Tile> tiles;
  std::vector<glm::ivec2> boxes;
  for (const auto& [key, sprite] : distinct) {
    // Tiles and boxes grow together, so packing.places[i] belongs to tiles[i].
    boxes.push_back(tiles.emplace_back(key, *sprite).box);
  }
  const Packing packing = Pack(boxes);

  std::string layout = fmt::format("{}\n", packing.pageSizes.size());
  std::vector<Image> pages;
  for (const glm::ivec2 size : packing.pageSizes) {
    pages.emplace_back(size.x, size.y);
    layout += fmt::format("{} {}\n", size.x, size.y);
  }
  for (size_t i = 0; i < tiles.size(); ++i) {
    const Tile& tile = tiles[i];
    const int page = packing.places[i].page;
    const glm::ivec2 corner = packing.places[i].corner + kPadding;
    // The offset spans a whole padded box, so each picture has its own border. For a place at (0,
    // 0) and an image 30 wide, the image starts at 1, its border ends at 31, the silhouette's
    // border is 32 and the silhouette starts at 33.
    const glm::ivec2 white = tile.toSilhouette ? corner + *tile.toSilhouette : glm::ivec2(-1);
    pages[page].PastePadded(tile.image, corner.x, corner.y);
    if (tile.toSilhouette) pages[page].PastePadded(tile.image.Silhouette(), white.x, white.y);
    layout += fmt::format("{} {} {} {} {} {} {} {} {} {}\n", tile.key, page, corner.x, corner.y, white.x,
                          white.y, tile.kept.x, tile.kept.y, tile.kept.width, tile.kept.height);
  }
  // The layout is stored after this function returns. A run that stops in between leaves no
  // layout, and the next one draws the pages again.
  for (size_t page = 0; page < pages.size(); ++page) {
    WriteFile(CachePath(PageName(atlasKey, page)), pages[page].ToPng());
  }
  return layout;
}

// Reads the fields in the order in which DrawPages writes them: the page count, a size for each
// page, then ten fields for each tile until the text ends. Change both together.
Atlas ReadLayout(const fs::path& file, const std::string& atlasKey) {
  std::istringstream in(ReadFile(file));
  size_t pageCount = 0;
  in >> pageCount;

  Atlas atlas;
  for (size_t i = 0; i < pageCount; ++i) {
    Atlas::Page& page = atlas.pages.emplace_back();
    in >> page.size.x >> page.size.y;
    page.file = CachePath(PageName(atlasKey, i));
  }
  for (std::string key; in >> key;) {
    Atlas::Entry& entry = atlas.entries[key];
    in >> entry.page >> entry.corner.x >> entry.corner.y >> entry.silhouette.x >> entry.silhouette.y;
    in >> entry.kept.x >> entry.kept.y >> entry.kept.width >> entry.kept.height;
  }
  return atlas;
}

}  // namespace

// Throws std::out_of_range for a sprite whose key was not among those given to BakeAtlas.
const Atlas::Entry& Atlas::EntryOf(const Sprite& sprite) const {
  return entries.at(EntryKey(sprite));
}

Atlas BakeAtlas(const std::vector<const Sprite*>& sprites) {
  // Being sorted, the map makes the atlas key independent of the order of the sprites.
  std::map<std::string, const Sprite*> distinct;
  for (const Sprite* sprite : sprites) {
    distinct.emplace(EntryKey(*sprite), sprite);
  }
  std::string keys;
  for (const auto& [key, sprite] : distinct) {
    keys += key + " ";
  }
  const std::string atlasKey = Hash(keys);
  const fs::path layout = Cached("pages/" + atlasKey + ".txt", [&] { return DrawPages(distinct, atlasKey); });
  return ReadLayout(layout, atlasKey);
}

}  // namespace bake
