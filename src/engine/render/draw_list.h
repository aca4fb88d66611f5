// One frame's picture as textured triangles. Drawables add to it in tree order; Finish sorts what
// they added and joins it into as few batches as it can. It needs no renderer, and allocates
// nothing once its buffers have grown.
//
// From back to front the order is: layer, then the panel's depth, then the drawable's own order,
// then its place in the tree.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/affine.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/texture.h"

namespace engine {

enum class Blend { Normal, Additive };

struct Vertex {
  Vec2 position{0};
  Pixel color;
  Vec2 uv{0};  // 0 to 1 from the texture's top left
};

// What an object inherits from those above it. "View" is world units with the camera taken out:
// x within +-3.6 and y within +-6.4.
struct DrawState {
  static constexpr int kNoMask = -1;

  Affine localToWorld;
  Affine worldToView;
  Rect clip;  // in view units
  float alpha = 1;
  int mask = kNoMask;
  SortingLayer layer = SortingLayer::Foes;
  int panel = 0;  // counts panels in tree order; 0 outside any
  int panelDepth = 0;

  Affine LocalToView() const { return worldToView * localToWorld; }
};

class DrawList {
 public:
  // Triangles that share a texture, a clip rectangle and a mask: one draw call.
  struct Batch {
    const Texture* texture = nullptr;
    Rect clip;
    int mask = DrawState::kNoMask;
    int firstIndex = 0;
    int indexCount = 0;
  };

  // Only what lies under the opaque part of this quad shows.
  struct Mask {
    const Texture* texture = nullptr;
    std::array<Vertex, 4> corners;
  };

  // For drawables. Positions are in the local units of the object being drawn, y up.

  // The vertex colour for a tint, faded by the panels above.
  Pixel Shade(const Color& tint, Blend blend = Blend::Normal) const;
  // `uvTopLeft` goes to the top left of `area`.
  void AddRect(const Texture& texture, const Rect& area, Vec2 uvTopLeft, Vec2 uvBottomRight, Pixel color);
  // Corners in order round the edge.
  void AddQuad(const Texture& texture, const std::array<Vertex, 4>& corners);
  // A convex polygon, or any fan round its first corner.
  void AddFan(const Texture& texture, std::span<const Vertex> corners);
  // Takes the following positions in other units; the argument leads from them to the world.
  void SetTransform(const Affine& toWorld);
  // False when nothing inside `area` could be seen, so that a long text can skip its work.
  bool Shows(const Rect& area) const;
  const DrawState& State() const { return state; }

  // For groups. Each holds for the group's object and everything below it.

  // Starts a panel: sorted as a whole by `depth`, and fixed to the screen whatever the camera does.
  void BeginPanel(int depth);
  void ClipTo(const Rect& area);
  void Fade(float alpha);
  void MaskWith(const Texture& texture, const Rect& area, Vec2 uvTopLeft, Vec2 uvBottomRight);

  // For the walk over the scene, and the backend.

  void Begin(const Affine& worldToView);
  void SetState(const DrawState& next);
  // What is added from now on sorts at this place. A layer counts only outside panels.
  void SetOrder(SortingLayer layer, int order);
  void Finish();
  // The same for two finished lists that give the same picture.
  size_t Fingerprint() const;

  // Positions are in view units.
  std::span<const Vertex> Vertices() const { return vertices; }
  std::span<const int> Indices() const { return indices; }
  std::span<const Batch> Batches() const { return batches; }
  std::span<const Mask> Masks() const { return masks; }

 private:
  struct SortKey {
    SortingLayer layer = SortingLayer::Foes;
    int depth = 0;
    int panel = 0;
    int order = 0;
    uint32_t textureId = 0;  // only in layers whose ties may be drawn in any order

    auto operator<=>(const SortKey&) const = default;
  };

  // A run of one drawable's triangles on one texture.
  struct Piece {
    SortKey key;
    Batch triangles;  // in `added`
    Rect bounds;
    int batch = 0;
  };

  Piece& PieceFor(const Texture& texture, const Rect& bounds);
  int BatchFor(const Piece& piece);

  DrawState state;
  Affine toView;
  SortKey key;
  bool pieceOpen = false;
  int panelCount = 0;
  std::vector<Vertex> vertices;
  std::vector<int> added;
  std::vector<Piece> pieces;
  std::vector<Mask> masks;
  std::vector<int> indices;
  std::vector<Batch> batches;
  std::vector<Rect> batchBounds;
};

}  // namespace engine
