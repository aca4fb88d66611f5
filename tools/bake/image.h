// An RGBA picture in memory, and the few things the bake does to one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

using Pixel = std::array<uint8_t, 4>;
constexpr int kAlpha = 3;

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Colours are premultiplied, except between FromPng of a foreign file and Premultiply.
class Image {
 public:
  Image() = default;
  Image(int width, int height, Pixel fill = {});
  static Image FromPng(std::string_view bytes);
  std::string ToPng() const;

  int Width() const { return width; }
  int Height() const { return height; }
  Pixel& At(int x, int y) { return pixels[y * width + x]; }
  const Pixel& At(int x, int y) const { return pixels[y * width + x]; }

  void Premultiply();
  Image Shrunk(int factor) const;
  Image Cropped(Rect area) const;
  Image Silhouette() const;
  // What is not transparent, with one clear texel around it to keep a turned sprite's edge smooth.
  // Zero in size for an empty picture.
  Rect VisibleArea() const;

  // Copies `image` to (x, y) and repeats its edge one texel outwards, so that filtering never
  // reaches a neighbour.
  void PastePadded(const Image& image, int x, int y);
  void DrawOver(const Image& image, int x, int y);

 private:
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
};

}  // namespace bake
