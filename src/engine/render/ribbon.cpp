/*
 * Builds a band of textured quads along a row of points. Each point becomes a rung, a cut across
 * the band with a centre, a half width and a colour, and each pair of neighbouring rungs becomes a
 * segment. A segment is split into a quad for each repeat of the sprite. Nothing is kept between
 * calls except the fallback texture.
 */
#include "engine/render/ribbon.h"

#include "engine/render/sprite_shapes.h"

namespace engine {
namespace {

// A sharp corner is widened to keep the band even, but no more than this.
constexpr float kLongestMitre = 2;
// Bounds the cuts in one segment. What is left after the last cut becomes one quad, whose texture
// coordinate is clamped to the sprite's far end.
constexpr int kMostRepeats = 256;

const Texture& SoftEdgedBand() {
  static const std::unique_ptr<Texture> kBand = [] {
    constexpr int kRows = 32;
    constexpr float kEdge = 0.3f;
    auto band = std::make_unique<Texture>(1, kRows);
    for (int row = 0; row < kRows; ++row) {
      const float inside = std::min(row, kRows - 1 - row) / (kRows - 1.f);
      const auto level = static_cast<uint8_t>(255 * glm::smoothstep(0.f, kEdge, inside));
      // Colour equals alpha, as premultiplied white needs. Row 0 gives 0, row 5 gives 141, and row
      // 15, beyond the soft edge, gives 255.
      band->Edit()[row] = {level, level, level, level};
    }
    return band;
  }();
  return *kBand;
}

// A cut across the band.
struct Rung {
  Vec2 centre;
  Vec2 toLeftEdge;
  glm::vec4 color;
  float along;
};

Vec2 LeftOf(Vec2 from, Vec2 to) {
  const Vec2 forward = Normalized(to - from);
  return {-forward.y, forward.x};
}

Rung RungAt(std::span<const RibbonPoint> points, size_t index) {
  const RibbonPoint& point = points[index];
  const Vec2 before = LeftOf(points[index > 0 ? index - 1 : 0].position, point.position);
  const Vec2 after = LeftOf(point.position, points[std::min(index + 1, points.size() - 1)].position);
  const Vec2 left = Normalized(before + after);
  // The dot product is the cosine of half the turn. At a right angle it is 0.71, so a half width
  // of 1 becomes 1.41 along the mitre.
  const float squareness = std::max({glm::dot(left, before), glm::dot(left, after), 1 / kLongestMitre});
  const glm::vec4 color(point.color.r, point.color.g, point.color.b, point.color.a);
  return {point.position, left * (point.width / 2 / squareness), color, point.along};
}

Rung Between(const Rung& from, const Rung& to, float along) {
  const float t = InverseLerp(from.along, to.along, along);
  return {glm::mix(from.centre, to.centre, t), glm::mix(from.toLeftEdge, to.toLeftEdge, t),
          glm::mix(from.color, to.color, t), along};
}

// `across` runs over the sprite's texels from its top, which is the band's left edge.
Vertex VertexOn(const Rung& rung, const SpriteImage& image, float repeat, float across) {
  // Trimmed margins still count as width, so a trimmed sprite covers only its own part of the
  // band.
  const float inCanvas = (image.trimOffset.y + across * image.trimSize.y) / image.size.y;
  const glm::u8vec4 color = rung.color + 0.5f;
  return {rung.centre + rung.toLeftEdge * (1 - 2 * inCanvas),
          {color.r, color.g, color.b, color.a},
          glm::mix(image.uvTopLeft, image.uvBottomRight, Vec2(Clamp01(rung.along - repeat), across))};
}

// A sprite in an atlas cannot wrap, so the segment is cut wherever the sprite starts again.
void DrawSegment(DrawList& list, const SpriteImage& image, Rung from, Rung to) {
  // The cuts run towards larger values. From 0.5 to 2.25 they fall at 1 and 2, which gives three
  // quads.
  if (to.along < from.along) std::swap(from, to);
  for (int cuts = 0; cuts <= kMostRepeats; ++cuts) {
    const float repeat = std::floor(from.along);
    const bool isLast = to.along <= repeat + 1 || cuts == kMostRepeats;
    const Rung next = isLast ? to : Between(from, to, repeat + 1);
    list.AddQuad(*image.texture, {VertexOn(from, image, repeat, 0), VertexOn(next, image, repeat, 0),
                                  VertexOn(next, image, repeat, 1), VertexOn(from, image, repeat, 1)});
    if (isLast) return;
    from = next;
  }
}

}  // namespace

void DrawRibbon(DrawList& list, std::string_view sprite, std::span<const RibbonPoint> points) {
  const SpriteInfo* info = SpriteCatalog::Find(sprite);
  const SpriteImage image = info ? SpriteImage::Of(*info) : SpriteImage::Of(SoftEdgedBand());
  for (size_t index = 1; index < points.size(); ++index) {
    DrawSegment(list, image, RungAt(points, index - 1), RungAt(points, index));
  }
}

}  // namespace engine
