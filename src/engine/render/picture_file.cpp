/*
 * Moves pictures between encoded bytes and RGBA textures. ReadPng and WritePng work on files and
 * throw on failure, while DecodeUntrustedPicture takes bytes from memory and returns null. The
 * latter checks the byte count and the size in the header before any decoding, then multiplies the
 * colours by alpha.
 */
#include "engine/render/picture_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/core.h>

#include <optional>
#include <stdexcept>

namespace engine {
namespace {

constexpr size_t kLargestDownload = 4 << 20;
constexpr uint32_t kLongestDownloadSide = 1024;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A null surface is fine here, as unique_ptr does not call its deleter on null; callers test the
// result instead.
Surface Own(SDL_Surface* surface) {
  return {surface, SDL_FreeSurface};
}

std::shared_ptr<Texture> ToTexture(const Surface& loaded) {
  if (!loaded) return nullptr;
  const Surface rgba = Own(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return nullptr;
  auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
  // SDL may pad the rows of a surface, while the texture's rows are packed, so the copy is given
  // both row lengths.
  SDL_ConvertPixels(rgba->w, rgba->h, SDL_PIXELFORMAT_RGBA32, rgba->pixels, rgba->pitch,
                    SDL_PIXELFORMAT_RGBA32, texture->Edit().data(), rgba->w * sizeof(Pixel));
  return texture;
}

struct PictureHeader {
  const char* format;
  uint32_t width;
  uint32_t height;
};

// Bytes past the end read as zero.
uint32_t BigEndian(std::string_view bytes, size_t offset, size_t length) {
  uint32_t value = 0;
  for (size_t at = offset; at < offset + length; ++at) {
    value = value << 8 | (at < bytes.size() ? static_cast<uint8_t>(bytes[at]) : 0);
  }
  return value;
}

std::optional<PictureHeader> ReadJpegHeader(std::string_view bytes) {
  constexpr uint32_t kBaselineFrame = 0xffc0;
  constexpr uint32_t kProgressiveFrame = 0xffc2;
  // Tables, application data and comments: the segments that carry their length and may come first.
  const auto isPreamble = [](uint32_t marker) {
    return marker == 0xffc4 || marker == 0xffdb || marker == 0xffdd || marker == 0xfffe ||
           (marker >= 0xffe0 && marker <= 0xffef);
  };
  size_t at = 2;
  // Each pass moves on by at least the two marker bytes, and past the end the marker reads as 0,
  // so the loop ends on any input. A first segment of length 16 moves at from 2 to 20.
  while (isPreamble(BigEndian(bytes, at, 2))) {
    at += 2 + BigEndian(bytes, at + 2, 2);
  }
  const uint32_t marker = BigEndian(bytes, at, 2);
  if (marker < kBaselineFrame || marker > kProgressiveFrame) return std::nullopt;
  // After the marker come two bytes of length and one of precision, then the height and the width,
  // in that order.
  return PictureHeader{"JPG", BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
}

// The size is read before decoding, since a small file can unpack to gigabytes.
std::optional<PictureHeader> ReadHeader(std::string_view bytes) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the zero bytes inside the literal, where a plain string would end at the
  // first. The match covers 16 bytes, so the width starts at 16 and the height at 20.
  if (bytes.starts_with("\x89PNG\r\n\x1a\n\0\0\0\rIHDR"sv)) {
    return PictureHeader{"PNG", BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
  }
  if (bytes.starts_with("\xff\xd8")) return ReadJpegHeader(bytes);
  return std::nullopt;
}

// Rounds down: 200 at alpha 128 becomes 100. A second run would darken the picture again.
void Premultiply(Texture& texture) {
  for (Pixel& pixel : texture.Edit()) {
    for (uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) {
      *channel = static_cast<uint8_t>(*channel * pixel.a / 255);
    }
  }
}

}  // namespace

std::shared_ptr<Texture> ReadPng(const std::filesystem::path& path) {
  auto texture = ToTexture(Own(IMG_Load(path.c_str())));
  if (!texture) throw std::runtime_error(fmt::format("cannot read {}: {}", path.string(), SDL_GetError()));
  return texture;
}

void WritePng(const Texture& picture, const std::filesystem::path& path) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  // SDL only reads the pixels, but takes them as writable.
  auto* pixels = const_cast<Pixel*>(picture.Pixels().data());
  // The surface borrows the picture's pixels and does not free them.
  const Surface surface =
      Own(SDL_CreateRGBSurfaceWithFormatFrom(pixels, picture.Width(), picture.Height(), 32,
                                             picture.Width() * sizeof(Pixel), SDL_PIXELFORMAT_RGBA32));
  if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    throw std::runtime_error(fmt::format("cannot write {}: {}", path.string(), SDL_GetError()));
  }
}

std::shared_ptr<Texture> DecodeUntrustedPicture(std::string_view bytes) {
  if (bytes.size() > kLargestDownload) return nullptr;
  const auto header = ReadHeader(bytes);
  if (!header || header->width > kLongestDownloadSide || header->height > kLongestDownloadSide)
    return nullptr;

  // The limit above keeps the size well within an int. The stream reads the caller's bytes in
  // place, and freesrc closes it even when decoding fails.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  auto texture = ToTexture(Own(IMG_LoadTyped_RW(stream, /*freesrc=*/1, header->format)));
  if (texture) Premultiply(*texture);
  return texture;
}

}  // namespace engine
