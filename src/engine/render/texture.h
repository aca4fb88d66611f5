// Pixels that the draw list can point at: an atlas page on disk, or a picture held in memory (the
// glyph atlas, a downloaded portrait). A texture needs no renderer; the backend uploads it when it
// is first drawn and again after it changes.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SpritePage;

// A colour that is already multiplied by its alpha. Alpha 0 with some colour adds light.
struct Pixel {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  bool operator==(const Pixel&) const = default;
};

class Texture {
 public:
  // A transparent picture in memory.
  Texture(int width, int height);
  explicit Texture(const SpritePage& page);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static const Texture& OfPage(const SpritePage& page);
  // Plain white, for flat colour.
  static const Texture& White();
  // A PNG or JPEG from outside. Null when the bytes are no picture, or an unreasonably large one.
  static std::shared_ptr<Texture> Decode(std::string_view bytes);

  int Width() const { return width; }
  int Height() const { return height; }
  // Rows from the top; empty for a page.
  std::span<const Pixel> Pixels() const { return pixels; }
  // The same, for writing: the texture is uploaded again before it is next drawn.
  std::span<Pixel> Edit();

  // Empty for a picture in memory.
  const std::string& File() const { return file; }
  // Never reused, unlike the address.
  uint32_t Id() const { return id; }
  uint32_t Revision() const { return revision; }

 private:
  int width;
  int height;
  uint32_t id;
  uint32_t revision = 0;
  std::string file;
  std::vector<Pixel> pixels;
};

}  // namespace engine
