/*
 * Gives each texture its identity and its pixels. Page textures take an id from their catalogue
 * index and hold a file name, while pictures in memory draw ids from a counter and own their
 * pixels.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <deque>

#include "engine/render/picture_file.h"
#include "engine/render/sprite_catalog.h"

namespace engine {
namespace {

// Pages take their ids from their index, so that sorting by id is the same in every process.
constexpr uint32_t kFirstMemoryId = 1 << 16;

uint32_t NextMemoryId() {
  static uint32_t next = kFirstMemoryId;
  return next++;
}

}  // namespace

Texture::Texture(int width, int height)
    : width(width), height(height), id(NextMemoryId()), pixels(static_cast<size_t>(width) * height) {}

// Page 0 gets id 1, so no page has id 0. Page ids stay below the memory ids as long as index + 1
// is under 65536.
Texture::Texture(const SpritePage& page)
    : width(page.width), height(page.height), id(page.index + 1), file(page.file) {}

const Texture& Texture::OfPage(const SpritePage& page) {
  static const std::deque<Texture> kPages(SpriteCatalog::Pages().begin(), SpriteCatalog::Pages().end());
  return kPages.at(page.index);
}

const Texture& Texture::White() {
  static const std::unique_ptr<Texture> kWhite = [] {
    auto white = std::make_unique<Texture>(1, 1);
    white->Edit()[0] = {255, 255, 255, 255};
    return white;
  }();
  return *kWhite;
}

std::shared_ptr<Texture> Texture::Decode(std::string_view bytes) {
  return DecodeUntrustedPicture(bytes);
}

// The revision rises when the span is handed out, not when it is written to, so a caller that
// writes again later should call this again.
std::span<Pixel> Texture::Edit() {
  ++revision;
  return pixels;
}

}  // namespace engine
