/*
 * Collects a frame's shapes and turns them into draw calls. After Begin, SetState and SetOrder
 * decide how and where the next shapes land; AddFan moves them to view units, drops what cannot be
 * seen and files the triangles under pieces. Finish sorts the pieces, assigns them to batches and
 * copies their indices out in that order, while the vertices stay where they were added. Batches
 * and Indices are therefore ready only after Finish.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <string_view>
#include <tuple>

#include "engine/render/view.h"

namespace engine {
namespace {

// How many batches back a piece looks for one that it can join.
constexpr int kBatchLookBack = 12;

uint8_t ToByte(float channel) {
  // The added half rounds to the nearest step: 0.5 gives 127.5 + 0.5, so 128.
  return channel > 0 ? static_cast<uint8_t>(std::min(channel, 1.f) * 255 + 0.5f) : 0;
}

// Nobody can tell which of two bullets is on top, so these layers group their ties by texture.
bool IsSwarm(SortingLayer layer) {
  return layer == SortingLayer::PlayerBolts || layer == SortingLayer::Explosions ||
         layer == SortingLayer::Pickups || layer == SortingLayer::EnemyShots;
}

bool SameCall(const DrawList::Batch& a, const DrawList::Batch& b) {
  return a.texture == b.texture && a.mask == b.mask && a.clip == b.clip;
}

std::array<Vertex, 4> CornersOf(const Rect& area, Vec2 uvTopLeft, Vec2 uvBottomRight, Pixel color) {
  // Runs clockwise from the top left. Positions have y up but uv runs down, so the upper edge
  // takes the upper uv.
  return {{
      {{area.min.x, area.max.y}, color, uvTopLeft},
      {area.max, color, {uvBottomRight.x, uvTopLeft.y}},
      {{area.max.x, area.min.y}, color, uvBottomRight},
      {area.min, color, {uvTopLeft.x, uvBottomRight.y}},
  }};
}

// For types without padding.
template <class T>
void MixBytes(size_t& hash, const T* items, size_t count = 1) {
  const std::string_view bytes(reinterpret_cast<const char*>(items), count * sizeof(T));
  hash = hash * 31 + std::hash<std::string_view>()(bytes);
}

}  // namespace

Pixel DrawList::Shade(const Color& tint, Blend blend) const {
  const float alpha = Clamp01(tint.a) * state.alpha;
  // Colours are multiplied by alpha, and an additive one has no cover: white at half alpha gives
  // 128 in all four channels, or 0 in the last when additive. The blend thus lives in the
  // vertices, and SameCall need not compare it.
  const float cover = blend == Blend::Additive ? 0 : alpha;
  return {ToByte(tint.r * alpha), ToByte(tint.g * alpha), ToByte(tint.b * alpha), ToByte(cover)};
}

void DrawList::AddRect(const Texture& texture, const Rect& area, Vec2 uvTopLeft, Vec2 uvBottomRight,
                       Pixel color) {
  AddFan(texture, CornersOf(area, uvTopLeft, uvBottomRight, color));
}

void DrawList::AddQuad(const Texture& texture, const std::array<Vertex, 4>& corners) {
  AddFan(texture, corners);
}

void DrawList::AddFan(const Texture& texture, std::span<const Vertex> corners) {
  // One corner that differs from the default pixel is enough to keep the fan, so shapes that fade
  // out at an edge still draw.
  const auto isClear = [](const Vertex& corner) { return corner.color == Pixel{}; };
  if (corners.size() < 3 || std::ranges::all_of(corners, isClear)) return;

  const int first = static_cast<int>(vertices.size());
  const Vec2 start = toView.Point(corners[0].position);
  Rect bounds{start, start};
  for (const Vertex& corner : corners) {
    const Vec2 position = toView.Point(corner.position);
    bounds = view::Union(bounds, {position, position});
    vertices.push_back({position, corner.color, corner.uv});
  }
  // The vertices went in before their bounds were known. They can simply be cut off again, as no
  // index refers to them yet.
  if (!view::ShareArea(bounds, state.clip)) {
    vertices.resize(first);
    return;
  }

  Piece& piece = PieceFor(texture, bounds.Intersection(state.clip));
  // Each triangle joins the first corner to two neighbours: five corners give (0, 1, 2), (0, 2, 3)
  // and (0, 3, 4).
  for (int corner = first + 2; corner < std::ssize(vertices); ++corner) {
    added.insert(added.end(), {first, corner - 1, corner});
    piece.triangles.indexCount += 3;
  }
}

DrawList::Piece& DrawList::PieceFor(const Texture& texture, const Rect& bounds) {
  // Clip, mask and key are read only when a piece opens. SetState and SetOrder close the open
  // piece, so call SetOrder after changing any of them through a group.
  if (!pieceOpen || pieces.back().triangles.texture != &texture) {
    SortKey pieceKey = key;
    if (IsSwarm(key.layer)) pieceKey.textureId = texture.Id();
    const Batch triangles{&texture, state.clip, state.mask, static_cast<int>(added.size()), 0};
    pieces.push_back({pieceKey, triangles, bounds, 0});
    pieceOpen = true;
  }
  Piece& piece = pieces.back();
  piece.bounds = view::Union(piece.bounds, bounds);
  return piece;
}

void DrawList::SetTransform(const Affine& toWorld) {
  toView = state.worldToView * toWorld;
}

bool DrawList::Shows(const Rect& area) const {
  return state.alpha > 0 && view::ShareArea(toView.Bounds(area), state.clip);
}

void DrawList::BeginPanel(int depth) {
  // Counting from 1 leaves 0 to mean "outside any panel". The number also keeps two panels of
  // equal depth from mixing their contents.
  state.panel = ++panelCount;
  state.panelDepth = depth;
  state.layer = SortingLayer::Hud;
  state.worldToView = {};
  toView = state.LocalToView();
}

void DrawList::ClipTo(const Rect& area) {
  // Clips only ever narrow. A turned area clips to the upright box around it, not to its own
  // edges.
  state.clip = state.clip.Intersection(toView.Bounds(area));
}

void DrawList::Fade(float alpha) {
  state.alpha *= Clamp01(alpha);
}

void DrawList::MaskWith(const Texture& texture, const Rect& area, Vec2 uvTopLeft, Vec2 uvBottomRight) {
  Mask mask{&texture, CornersOf(area, uvTopLeft, uvBottomRight, {255, 255, 255, 255})};
  for (Vertex& corner : mask.corners) {
    // Stored in view units, because the objects below the mask have transforms of their own.
    corner.position = toView.Point(corner.position);
  }
  ClipTo(area);
  // An inner mask replaces the outer one, though the outer one's rectangle still clips.
  state.mask = static_cast<int>(masks.size());
  masks.push_back(mask);
}

void DrawList::Begin(const Affine& worldToView) {
  vertices.clear();
  added.clear();
  pieces.clear();
  masks.clear();
  indices.clear();
  batches.clear();
  batchBounds.clear();
  panelCount = 0;

  DrawState root;
  root.worldToView = worldToView;
  root.clip = view::Area();
  SetState(root);
  SetOrder(SortingLayer::Inherit, 0);
}

void DrawList::SetState(const DrawState& next) {
  state = next;
  toView = state.LocalToView();
  pieceOpen = false;
}

void DrawList::SetOrder(SortingLayer layer, int order) {
  pieceOpen = false;
  if (state.panel != 0) {
    // Depth and panel come before the drawable's order, so order 100 in a panel of depth 1 still
    // lies below order 0 at depth 2.
    key = {SortingLayer::Hud, state.panelDepth, state.panel, order, 0};
    return;
  }
  // The layer stays in the state, so whatever inherits that state can ask for Inherit and get it.
  if (layer != SortingLayer::Inherit) state.layer = layer;
  // Outside panels the order fills the depth's place in the key.
  key = {state.layer, order, 0, 0, 0};
}

// A piece may be drawn early, with a batch like itself, if it touches nothing that lies between.
int DrawList::BatchFor(const Piece& piece) {
  const int count = static_cast<int>(batches.size());
  for (int index = count - 1; index >= std::max(0, count - kBatchLookBack); --index) {
    // Tested before the overlap: a piece may touch the batch it joins, since its triangles still
    // come after those already there.
    if (SameCall(batches[index], piece.triangles)) {
      batches[index].indexCount += piece.triangles.indexCount;
      batchBounds[index] = view::Union(batchBounds[index], piece.bounds);
      return index;
    }
    // Going further back would draw the piece beneath something it must cover.
    if (view::ShareArea(batchBounds[index], piece.bounds)) break;
  }
  batches.push_back(piece.triangles);
  batchBounds.push_back(piece.bounds);
  return count;
}

void DrawList::Finish() {
  // The index keeps ties in tree order; a stable sort would allocate.
  std::ranges::sort(pieces, [](const Piece& a, const Piece& b) {
    return std::tie(a.key, a.triangles.firstIndex) < std::tie(b.key, b.triangles.firstIndex);
  });
  for (Piece& piece : pieces) {
    piece.batch = BatchFor(piece);
  }

  int next = 0;
  for (Batch& batch : batches) {
    // Turns counts into starting places: counts 6, 3 and 6 start at 0, 6 and 9. The zeroed count
    // then serves as the write position and ends at its old value.
    batch.firstIndex = next;
    next += batch.indexCount;
    batch.indexCount = 0;
  }
  indices.resize(next);
  for (const Piece& piece : pieces) {
    Batch& batch = batches[piece.batch];
    std::copy_n(added.begin() + piece.triangles.firstIndex, piece.triangles.indexCount,
                indices.begin() + batch.firstIndex + batch.indexCount);
    batch.indexCount += piece.triangles.indexCount;
  }
}

size_t DrawList::Fingerprint() const {
  size_t hash = 0;
  MixBytes(hash, vertices.data(), vertices.size());
  MixBytes(hash, indices.data(), indices.size());
  for (const Batch& batch : batches) {
    // Id and revision stand for the texture, so an edit to its pixels need not go unnoticed and no
    // pointer enters the hash. The first index is left out because it follows from the counts.
    const std::array<int64_t, 4> call{batch.texture->Id(), batch.texture->Revision(), batch.mask,
                                      batch.indexCount};
    MixBytes(hash, &call);
    MixBytes(hash, &batch.clip);
  }
  for (const Mask& mask : masks)
    MixBytes(hash, &mask.corners);
  return hash;
}

}  // namespace engine
