// Where every baked sprite lies. The baker packs the drawings of content/art into atlas pages and
// writes an index; this is that index in memory. It needs no renderer, so layout and the content
// check can use it headless. It also answers for the asset kind "sprite".
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// One atlas picture: an RGBA PNG whose colours are already multiplied by their alpha.
struct SpritePage {
  int index = 0;      // its place in SpriteCatalog::Pages()
  std::string group;  // "ui", "world03": the pages of a group are used together
  std::string file;   // full path
  int width = 0;
  int height = 0;
};

// Texels of a page, from its top left. The texel ring around it repeats its edge.
struct TexelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The borders of a nine-slice sprite, in logical pixels from each edge.
struct SliceInsets {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  bool Any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

// All vectors are logical pixels from the top left of the untrimmed canvas, y down. To draw the
// sprite, stretch `rect` over the box at `trimOffset - pivot` of size `trimSize`.
struct SpriteInfo {
  std::string name;
  const SpritePage* page = nullptr;
  TexelRect rect;
  glm::vec2 size{0};        // the whole canvas
  glm::vec2 trimOffset{0};  // zero for sliced and tiled sprites, which are never trimmed
  glm::vec2 trimSize{0};    // differs from the size of `rect` when stored at another scale
  glm::vec2 pivot{0};       // the point that sits on the object's position; usually the centre
  SliceInsets slice;
  std::optional<TexelRect> silhouette;  // the same shape in white, on the same page

  glm::vec2 TexelsPerPixel() const { return glm::vec2(rect.width, rect.height) / trimSize; }
};

// Read on first use and never changed, so its pointers stay valid for the whole process.
class SpriteCatalog {
 public:
  // Null for an unknown name.
  static const SpriteInfo* Find(std::string_view name);
  // Sorted by name.
  static std::span<const SpriteInfo> All();
  static std::span<const SpriteInfo> WithPrefix(std::string_view prefix);
  static std::span<const SpritePage> Pages();
};

}  // namespace engine
