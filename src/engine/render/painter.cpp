/*
 * Draws the batches of a draw list through SDL, in list order, inside a centred box with bars
 * around it. Painter only forwards to Device, which owns the renderer, the uploaded textures and
 * two off-screen layers for masks. Each Paint counts up a picture number and stamps it on the
 * textures it draws; that stamp later decides which uploads are freed. Vertices pass from view
 * units to pixels through the Letterbox, which follows the output size. A picture shows only after
 * Present, and ReadBack has to come between the two.
 */
#include "engine/render/painter.h"

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <glm/common.hpp>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "engine/render/draw_list.h"
#include "engine/render/picture_file.h"
#include "engine/render/view.h"

namespace engine {
namespace {

constexpr SDL_Color kBars{0, 0, 0, 255};
constexpr SDL_Color kSpace{0x06, 0x0a, 0x20, 255};
constexpr SDL_Color kTransparent{0, 0, 0, 0};

struct Release {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using TextureHandle = std::unique_ptr<SDL_Texture, Release>;

SDL_BlendMode Blending(SDL_BlendFactor source, SDL_BlendFactor destination) {
  return SDL_ComposeCustomBlendMode(source, destination, SDL_BLENDOPERATION_ADD, source, destination,
                                    SDL_BLENDOPERATION_ADD);
}

// Gives source + destination * (1 - source alpha), so colours must already be multiplied by their
// alpha.
SDL_BlendMode Premultiplied() {
  return Blending(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
}

// Multiplies what is already there by the source's alpha and ignores the source's colour: alpha 0
// erases, 0.5 halves, 1 keeps.
SDL_BlendMode KeepUnderAlpha() {
  return Blending(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA);
}

}  // namespace

// The smaller of the two scales makes the box fit both ways: 1600 by 900 gives a box of 506 by 900
// with its corner at (547, 0). A surface of size zero counts as one pixel, so the scale stays
// above zero.
Letterbox Letterbox::In(int width, int height) {
  const Vec2 surface = glm::max(Vec2(width, height), Vec2(1));
  const Vec2 logical(view::kWidth, view::kHeight);
  const Vec2 size = glm::round(logical * std::min(surface.x / logical.x, surface.y / logical.y));
  return {glm::floor((surface - size) / 2.f), size};
}

// The view has its origin in the middle and y upwards, while pixels count down from the top; the
// negative half height turns y over. View (0, 0) lands at corner + size / 2.
Vec2 Letterbox::FromView(Vec2 point) const {
  return corner + (point / Vec2(view::kHalfWidth, -view::kHalfHeight) + 1.f) * size / 2.f;
}

Vec2 Letterbox::ToView(Vec2 pixel) const {
  return ((pixel - corner) * 2.f / size - 1.f) * Vec2(view::kHalfWidth, -view::kHalfHeight);
}

class Painter::Device {
 public:
  explicit Device(SDL_Window* window) {
    // Both hints take effect only if set before the renderer is created. SDL leaves batching off
    // by default when a driver is named, so it is asked for here.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) throw std::runtime_error(fmt::format("cannot draw with OpenGL: {}", SDL_GetError()));
  }

  void Paint(const DrawList& list, uint64_t sceneSerial) {
    // Counted before any drawing, so that Uploaded stamps textures with this picture's number.
    ++pictureCount;
    drawCalls = 0;
    Resize();
    // The clip of the last picture's final batch is still set and would cut into the fill below.
    SDL_RenderSetClipRect(renderer.get(), nullptr);
    SetColor(kBars);
    SDL_RenderClear(renderer.get());
    Fill(ToPixels(view::Area()), kSpace);

    for (const DrawList::Batch& batch : list.Batches()) {
      if (batch.mask == DrawState::kNoMask) {
        DrawBatch(list, batch);
      } else {
        DrawMaskedBatch(list, batch);
      }
    }
    // This runs after the batches, so a texture that the old and new scenes share already carries
    // the current stamp and is kept.
    if (std::exchange(scene, sceneSerial) != sceneSerial) {
      std::erase_if(uploads, [this](const auto& entry) { return entry.second.lastPicture != pictureCount; });
    }
    KeepWithinBudget();
  }

  void Present() { SDL_RenderPresent(renderer.get()); }

  // Covers the whole output, bars included. The size comes from the last Paint, so one must have
  // run.
  std::shared_ptr<Texture> ReadBack() {
    auto picture = std::make_shared<Texture>(output.x, output.y);
    if (SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, picture->Edit().data(),
                             output.x * sizeof(Pixel)) != 0) {
      throw std::runtime_error(fmt::format("cannot read the picture back: {}", SDL_GetError()));
    }
    return picture;
  }

  // Nothing has to be reloaded by hand: Uploaded and BeginLayer create what they miss at the next
  // Paint.
  void ForgetTextures() {
    uploads.clear();
    maskedLayer.reset();
    maskLayer.reset();
  }

  // Counts uploads only; the two mask layers are left out of both the number and the bytes.
  PaintStats Stats() const {
    PaintStats stats{drawCalls, static_cast<int>(uploads.size()), 0};
    for (const auto& [id, upload] : uploads) {
      stats.textureBytes += upload.bytes;
    }
    return stats;
  }

 private:
  struct Upload {
    TextureHandle handle;
    uint32_t revision = 0;
    size_t bytes = 0;
    uint64_t lastPicture = 0;
  };

  // One scene can go through every enemy and boss, as an endless run does.
  void KeepWithinBudget() {
    while (Stats().textureBytes > kTextureBudget) {
      const auto stalest =
          std::ranges::min_element(uploads, {}, [](const auto& entry) { return entry.second.lastPicture; });
      // Even the stalest upload was used in this picture, so the budget may be exceeded rather
      // than freeing what would be uploaded again at once.
      if (stalest->second.lastPicture == pictureCount) return;
      uploads.erase(stalest);
    }
  }

  void Resize() {
    const SDL_Point before = output;
    SDL_GetRendererOutputSize(renderer.get(), &output.x, &output.y);
    if (output.x == before.x && output.y == before.y) return;
    box = Letterbox::In(output.x, output.y);
    // The layers are as large as the output, so a new size makes them useless; BeginLayer creates
    // them again when needed.
    maskedLayer.reset();
    maskLayer.reset();
  }

  TextureHandle Create(SDL_TextureAccess access, int width, int height, SDL_BlendMode blending) {
    TextureHandle handle(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, access, width, height));
    if (!handle) throw std::runtime_error(fmt::format("cannot create a texture: {}", SDL_GetError()));
    SDL_SetTextureBlendMode(handle.get(), blending);
    SDL_SetTextureScaleMode(handle.get(), SDL_ScaleModeLinear);
    return handle;
  }

  // Returns the SDL copy of a texture, uploading it if it is new or its revision has moved on. A
  // new revision is written into the same handle, so a texture must keep its size. One with a file
  // takes its pixels from there, not from its own memory.
  SDL_Texture* Uploaded(const Texture& texture) {
    Upload& upload = uploads[texture.Id()];
    upload.lastPicture = pictureCount;
    if (upload.handle && upload.revision == texture.Revision()) return upload.handle.get();

    const std::shared_ptr<Texture> page = texture.File().empty() ? nullptr : ReadPng(texture.File());
    const Texture& source = page ? *page : texture;
    if (!upload.handle) {
      upload.handle = Create(SDL_TEXTUREACCESS_STATIC, source.Width(), source.Height(), Premultiplied());
    }
    SDL_UpdateTexture(upload.handle.get(), nullptr, source.Pixels().data(), source.Width() * sizeof(Pixel));
    upload.revision = texture.Revision();
    upload.bytes = source.Pixels().size_bytes();
    return upload.handle.get();
  }

  // Rounds the corners rather than the size, so areas that share an edge in the view also share it
  // in pixels, with no gap or overlap.
  SDL_Rect ToPixels(const Rect& area) const {
    const glm::ivec2 topLeft = glm::round(box.FromView({area.min.x, area.max.y}));
    const glm::ivec2 bottomRight = glm::round(box.FromView({area.max.x, area.min.y}));
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
  }

  void SetColor(SDL_Color color) {
    SDL_SetRenderDrawColor(renderer.get(), color.r, color.g, color.b, color.a);
  }

  void Fill(const SDL_Rect& area, SDL_Color color) {
    SetColor(color);
    SDL_RenderFillRect(renderer.get(), &area);
  }

  void Queue(const Vertex& vertex) {
    const Vec2 pixel = box.FromView(vertex.position);
    const Pixel color = vertex.color;
    // SDL refuses the whole call for a coordinate that rounding has pushed past an edge.
    const Vec2 uv = glm::clamp(vertex.uv, 0.f, 1.f);
    triangles.push_back({{pixel.x, pixel.y}, {color.r, color.g, color.b, color.a}, {uv.x, uv.y}});
  }

  // An empty clip skips the draw and the upload, but the queue is still emptied, or its triangles
  // would join the next batch.
  void DrawQueued(const Texture& texture, const SDL_Rect& clip) {
    if (!SDL_RectEmpty(&clip)) {
      SDL_RenderSetClipRect(renderer.get(), &clip);
      SDL_RenderGeometry(renderer.get(), Uploaded(texture), triangles.data(),
                         static_cast<int>(triangles.size()), nullptr, 0);
      ++drawCalls;
    }
    triangles.clear();
  }

  void DrawBatch(const DrawList& list, const DrawList::Batch& batch) {
    // Indices are expanded here, so a vertex used by three triangles is queued three times and SDL
    // needs no index list.
    for (const int index : list.Indices().subspan(batch.firstIndex, batch.indexCount)) {
      Queue(list.Vertices()[index]);
    }
    DrawQueued(*batch.texture, ToPixels(batch.clip));
  }

  void BeginLayer(TextureHandle& layer, SDL_BlendMode blending, const SDL_Rect& area) {
    if (!layer) layer = Create(SDL_TEXTUREACCESS_TARGET, output.x, output.y, blending);
    SDL_SetRenderTarget(renderer.get(), layer.get());
    // Only this area is cleared; older drawing may remain outside it, which is harmless because
    // CopyLayer copies the same area. SDL's draw blend mode stays at its default of none, so the
    // transparent fill replaces pixels.
    Fill(area, kTransparent);
  }

  void CopyLayer(const TextureHandle& layer, const SDL_Rect& area) {
    SDL_RenderSetClipRect(renderer.get(), &area);
    SDL_RenderCopy(renderer.get(), layer.get(), &area, &area);
    ++drawCalls;
  }

  // Draws the mask into one layer and the batch into another, multiplies the second by the first's
  // alpha, then puts the result on the screen. Where the mask has no pixels its layer has alpha 0,
  // so the batch vanishes there.
  void DrawMaskedBatch(const DrawList& list, const DrawList::Batch& batch) {
    const SDL_Rect area = ToPixels(batch.clip);
    const DrawList::Mask& mask = list.Masks()[batch.mask];
    BeginLayer(maskLayer, KeepUnderAlpha(), area);
    // The four corners as two triangles that share the diagonal from 0 to 2.
    for (const int corner : {0, 1, 2, 0, 2, 3}) {
      Queue(mask.corners[corner]);
    }
    DrawQueued(*mask.texture, area);

    BeginLayer(maskedLayer, Premultiplied(), area);
    DrawBatch(list, batch);
    // The target is still maskedLayer, and maskLayer was created with KeepUnderAlpha, so this copy
    // only scales what the batch drew.
    CopyLayer(maskLayer, area);

    SDL_SetRenderTarget(renderer.get(), nullptr);
    CopyLayer(maskedLayer, area);
  }

  // First, so that it outlives its textures.
  std::unique_ptr<SDL_Renderer, Release> renderer;
  std::unordered_map<uint32_t, Upload> uploads;
  TextureHandle maskLayer;
  TextureHandle maskedLayer;
  std::vector<SDL_Vertex> triangles;
  SDL_Point output{0, 0};
  Letterbox box;
  uint64_t pictureCount = 0;
  uint64_t scene = 0;
  int drawCalls = 0;
};

Painter::Painter(SDL_Window* window) : device(std::make_unique<Device>(window)) {}

Painter::~Painter() = default;

void Painter::Paint(const DrawList& list, uint64_t sceneSerial) {
  device->Paint(list, sceneSerial);
}

void Painter::Present() {
  device->Present();
}

std::shared_ptr<Texture> Painter::ReadBack() {
  return device->ReadBack();
}

void Painter::ForgetTextures() {
  device->ForgetTextures();
}

PaintStats Painter::Stats() const {
  return device->Stats();
}

}  // namespace engine
