/*
 * Builds one large picture from many. The sheet is sized for the whole grid and filled with the
 * paper colour, then the PNGs are read one at a time and pasted into their cells, each output
 * pixel being the mean of a square block. The file is written last, so a failed read leaves none
 * behind.
 */
#include "engine/render/contact_sheet.h"

#include <algorithm>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/picture_file.h"
#include "engine/render/view.h"

namespace engine {
namespace {

constexpr int kGap = 8;
constexpr Pixel kPaper{0x30, 0x30, 0x38, 255};

Pixel AverageOfBlock(const Texture& picture, glm::ivec2 corner, int side) {
  glm::ivec3 sum(0);
  for (int y = corner.y; y < corner.y + side; ++y) {
    for (int x = corner.x; x < corner.x + side; ++x) {
      const Pixel pixel = picture.Pixels()[y * picture.Width() + x];
      sum += glm::ivec3(pixel.r, pixel.g, pixel.b);
    }
  }
  const glm::u8vec3 mean = sum / (side * side);
  return {mean.r, mean.g, mean.b, 255};
}

void PasteShrunk(const Texture& picture, int shrink, glm::ivec2 corner, Texture& sheet) {
  // Cropping to the view keeps a larger picture inside its cell. Edge pixels that fill no whole
  // block are dropped: 100 wide at shrink 3 gives 33.
  const int width = std::min(picture.Width(), view::kWidth) / shrink;
  const int height = std::min(picture.Height(), view::kHeight) / shrink;
  const std::span<Pixel> pixels = sheet.Edit();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int at = (corner.y + y) * sheet.Width() + corner.x + x;
      pixels[at] = AverageOfBlock(picture, glm::ivec2(x, y) * shrink, shrink);
    }
  }
}

}  // namespace

void SaveContactSheet(std::span<const std::filesystem::path> pictures, const std::filesystem::path& path,
                      int columns, int shrink) {
  const int count = static_cast<int>(pictures.size());
  // The outer max keeps the divisions below valid for an empty list.
  columns = std::max(1, std::min(columns, count));
  shrink = std::max(1, shrink);
  // Rounds up: 7 pictures in 3 columns take 3 rows.
  const int rows = (count + columns - 1) / columns;
  const glm::ivec2 pitch = glm::ivec2(view::kWidth, view::kHeight) / shrink + kGap;

  Texture sheet(columns * pitch.x + kGap, rows * pitch.y + kGap);
  std::ranges::fill(sheet.Edit(), kPaper);
  for (int index = 0; index < count; ++index) {
    const glm::ivec2 cell(index % columns, index / columns);
    PasteShrunk(*ReadPng(pictures[index]), shrink, cell * pitch + kGap, sheet);
  }
  WritePng(sheet, path);
}

}  // namespace engine
