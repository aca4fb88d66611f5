#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <tuple>

#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr int kPageSide = 1024;
// Texels for a logical pixel: text stays sharp between pixels and in an enlarged window.
constexpr int kOversampling = 2;
constexpr int kLargestRaster = 256;
// The clear ring that filtering fades into.
constexpr int kMargin = 1;
// A page is 4 MB, which takes milliseconds to clear: letters prepared at a load make the next one ready once
// this many quarters of the one being filled are taken, so that a letter drawn as a screen opens finds it.
constexpr int kFullShelvesInQuarters = 3;

// Fills pages shelf by shelf. What it holds depends on no run, so it lasts for the process.
class Atlas {
 public:
  const GlyphPicture& Find(Typeface face, char32_t character, int size, float outline) {
    const int rasterSize = std::min(size * kOversampling, kLargestRaster);
    const float texelsPerPixel = static_cast<float>(rasterSize) / size;
    const int rasterOutline = static_cast<int>(std::lround(outline * texelsPerPixel));
    const auto [entry, isNew] = pictures.try_emplace({face, character, size, rasterOutline});
    if (isNew)
      entry->second = Add(Fonts::Rasterize(face, character, rasterSize, rasterOutline), texelsPerPixel);
    return entry->second;
  }

  int Count() const { return static_cast<int>(pictures.size()); }

  void KeepRoomAhead() {
    if (!spare && !pages.empty() && shelfBottom > kPageSide * kFullShelvesInQuarters / 4)
      spare = std::make_unique<Texture>(kPageSide, kPageSide);
  }

 private:
  GlyphPicture Add(const GlyphBitmap& bitmap, float texelsPerPixel) {
    const glm::ivec2 cell = bitmap.size + 2 * kMargin;
    if (bitmap.coverage.empty() || cell.x > kPageSide || cell.y > kPageSide) return {};
    const glm::ivec2 corner = Reserve(cell);
    Copy(bitmap, corner + kMargin);
    return {pages.back().get(), Vec2(corner) / Vec2(kPageSide), Vec2(corner + cell) / Vec2(kPageSide),
            Vec2(bitmap.offset - kMargin) / texelsPerPixel, Vec2(cell) / texelsPerPixel};
  }

  glm::ivec2 Reserve(glm::ivec2 cell) {
    if (cursor.x + cell.x > kPageSide) cursor = {0, shelfBottom};
    if (pages.empty() || cursor.y + cell.y > kPageSide) StartPage();
    const glm::ivec2 corner = cursor;
    cursor.x += cell.x;
    shelfBottom = std::max(shelfBottom, cursor.y + cell.y);
    return corner;
  }

  void StartPage() {
    pages.push_back(spare ? std::move(spare) : std::make_unique<Texture>(kPageSide, kPageSide));
    cursor = {0, 0};
    shelfBottom = 0;
  }

  void Copy(const GlyphBitmap& bitmap, glm::ivec2 corner) {
    const std::span<Pixel> pixels = pages.back()->Edit();
    for (int y = 0; y < bitmap.size.y; ++y) {
      for (int x = 0; x < bitmap.size.x; ++x) {
        const uint8_t cover = bitmap.coverage[y * bitmap.size.x + x];
        pixels[(corner.y + y) * kPageSide + corner.x + x] = {cover, cover, cover, cover};
      }
    }
  }

  std::map<std::tuple<Typeface, char32_t, int, int>, GlyphPicture> pictures;
  std::deque<std::unique_ptr<Texture>> pages;
  std::unique_ptr<Texture> spare;
  glm::ivec2 cursor{0};
  int shelfBottom = 0;
};

Atlas& TheAtlas() {
  static Atlas atlas;
  return atlas;
}

}  // namespace

const GlyphPicture& FindGlyphPicture(Typeface face, char32_t character, int size, float outline) {
  return TheAtlas().Find(face, character, std::max(size, 1), outline);
}

void KeepGlyphRoomAhead() {
  TheAtlas().KeepRoomAhead();
}

int GlyphPicturesDrawn() {
  return TheAtlas().Count();
}

}  // namespace engine
