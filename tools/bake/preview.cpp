/*
 * Draws the sprites whose names match a pattern onto one picture, in rows with captions. The
 * sprites are planned and rendered first, because the layout needs their sizes. One pass then sets
 * the corners and writes an SVG of captions and backing rectangles, and the bitmaps are drawn over
 * its rendering at those corners.
 */
#include "preview.h"

#include <fmt/core.h>
#include <fnmatch.h>
#include <algorithm>

#include "art.h"

namespace bake {
namespace {

constexpr int kSheetWidth = 1500;
constexpr int kGap = 10;
constexpr int kCaptionHeight = 14;
constexpr int kLetterWidth = 6;

// A pattern without a slash is held against the name alone, one with a slash against group/name.
// With no flags, fnmatch lets * match a slash too.
bool Matches(const Recipe& recipe, const std::vector<std::string>& patterns) {
  const std::string path = recipe.group + "/" + recipe.name.text;
  return std::ranges::any_of(patterns, [&](const std::string& pattern) {
    const std::string& subject = pattern.find('/') == std::string::npos ? recipe.name.text : path;
    return fnmatch(pattern.c_str(), subject.c_str(), 0) == 0;
  });
}

// The whole canvas shows what is clipped, but around a cut-out part it only wastes room.
Image Shown(const Sprite& sprite) {
  const Image canvas = Bitmap(sprite);
  return sprite.recipe.only.empty() ? canvas : canvas.Cropped(canvas.VisibleArea());
}

}  // namespace

void WritePreview(const fs::path& artFolder, const std::string& pattern, float zoom,
                  const fs::path& picture) {
  const std::vector<std::string> patterns = ExpandBraces(pattern);
  const std::vector<Sprite> sprites = PlanSprites(artFolder, [&](Recipe& recipe) {
    recipe.stored *= zoom;
    return Matches(recipe, patterns);
  });
  if (sprites.empty()) throw BakeError(artFolder, "no sprite matches '" + pattern + "'");
  std::vector<Image> bitmaps(sprites.size());
  // The vector has its full size beforehand, so each task writes only to its own slot.
  InParallel(sprites.size(), [&](size_t i) { bitmaps[i] = Shown(sprites[i]); });

  std::vector<glm::ivec2> corners;
  std::string backing;
  glm::ivec2 pen(kGap);
  glm::ivec2 extent(0);
  for (size_t i = 0; i < sprites.size(); ++i) {
    const std::string& name = sprites[i].recipe.name.text;
    const glm::ivec2 size(bitmaps[i].Width(), bitmaps[i].Height());
    // A caption can be wider than its sprite: 20 letters take 120 pixels, even above a sprite of
    // 48.
    const int width = std::max<int>(size.x, name.size() * kLetterWidth);
    // The test for the row's start keeps a sprite wider than the sheet from wrapping forever to
    // empty rows; it widens the picture instead. The next row starts below the tallest sprite so
    // far: one 48 high in the first row ends at 10 + 14 + 48 + 10 = 82.
    if (pen.x > kGap && pen.x + width > kSheetWidth) pen = {kGap, extent.y};
    corners.emplace_back(pen.x, pen.y + kCaptionHeight);
    backing += fmt::format(R"(<text x="{}" y="{}" dy="10">{}</text>)", pen.x, pen.y, name);
    backing += fmt::format(R"(<rect x="{}" y="{}" width="{}" height="{}" fill="#161c48"/>)", pen.x,
                           corners.back().y, size.x, size.y);
    pen.x += width + kGap;
    extent = {std::max(extent.x, pen.x), std::max(extent.y, corners.back().y + size.y + kGap)};
  }

  const std::string svg = fmt::format(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" font-size="10" font-family="sans")"
      R"( fill="#9fb4e8"><rect width="100%" height="100%" fill="#0c1030"/>{}</svg>)",
      extent.x, extent.y, backing);
  Image sheet = Image::FromPng(RunProgram({"rsvg-convert"}, svg, picture));
  for (size_t i = 0; i < sprites.size(); ++i) {
    sheet.DrawOver(bitmaps[i], corners[i].x, corners[i].y);
  }
  WriteFile(picture, sheet.ToPng());
}

}  // namespace bake
