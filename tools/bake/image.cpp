/*
 * Holds rows of RGBA bytes, moves them to and from PNG with libpng's simplified interface, and
 * crops, shrinks and combines them. Reading and writing neither multiply nor divide by alpha, so
 * Premultiply is due once for a freshly rendered picture and not for one stored after that step.
 * Coordinates are not checked, so callers must keep areas and positions inside the picture.
 */
#include "image.h"

#include <png.h>
#include <algorithm>
#include <stdexcept>

namespace bake {
namespace {

constexpr uint8_t kFaintestVisibleAlpha = 2;

// Adding 127 rounds to the nearest: 2 * 200 / 255 is 1.57 and gives 2, where plain division would
// give 1.
uint8_t Multiply(int a, int b) {
  return (a * b + 127) / 255;
}

}  // namespace

Image::Image(int width, int height, Pixel fill)
    : width(width), height(height), pixels(width * height, fill) {}

Image Image::FromPng(std::string_view bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    throw std::runtime_error(png.message);
  }
  png.format = PNG_FORMAT_RGBA;
  Image image(png.width, png.height);
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    throw std::runtime_error(png.message);
  }
  return image;
}

std::string Image::ToPng() const {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.format = PNG_FORMAT_RGBA;
  png.flags = PNG_IMAGE_FLAG_FAST;
  png.width = width;
  png.height = height;
  // An upper bound for the buffer; the write sets `size` to the bytes really used, and the string
  // is cut to that.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels.data(), 0, nullptr)) {
    throw std::runtime_error(png.message);
  }
  bytes.resize(size);
  return bytes;
}

void Image::Premultiply() {
  for (Pixel& pixel : pixels) {
    for (int channel = 0; channel < kAlpha; ++channel) {
      pixel[channel] = Multiply(pixel[channel], pixel[kAlpha]);
    }
  }
}

Image Image::Shrunk(int factor) const {
  Image small(width / factor, height / factor);
  const int samples = factor * factor;
  for (int y = 0; y < small.height; ++y) {
    for (int x = 0; x < small.width; ++x) {
      for (int channel = 0; channel <= kAlpha; ++channel) {
        // Starting at half the divisor rounds the mean. For 255, 255, 0, 0 the sum is 512, and 512
        // / 4 is 128.
        int sum = samples / 2;
        for (int i = 0; i < samples; ++i) {
          sum += At(x * factor + i % factor, y * factor + i / factor)[channel];
        }
        small.At(x, y)[channel] = sum / samples;
      }
    }
  }
  return small;
}

Image Image::Cropped(Rect area) const {
  Image part(area.width, area.height);
  for (int y = 0; y < area.height; ++y) {
    std::copy_n(&At(area.x, area.y + y), area.width, &part.At(0, y));
  }
  return part;
}

Image Image::Silhouette() const {
  Image white = *this;
  for (Pixel& pixel : white.pixels) {
    const uint8_t alpha = pixel[kAlpha];
    // White multiplied by its alpha is the alpha itself, in each channel.
    pixel.fill(alpha);
  }
  return white;
}

Rect Image::VisibleArea() const {
  int left = width;
  int top = height;
  int right = 0;
  int bottom = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (At(x, y)[kAlpha] < kFaintestVisibleAlpha) continue;
      left = std::min(left, std::max(x - 1, 0));
      top = std::min(top, std::max(y - 1, 0));
      // The right and bottom ends are exclusive, hence 2: one to pass the pixel and one for the
      // clear border. A lone pixel at x = 5 gives 4 to 7, a width of 3. At the canvas edge the
      // border is cut off.
      right = std::max(right, std::min(x + 2, width));
      bottom = std::max(bottom, std::min(y + 2, height));
    }
  }
  if (right == 0) return {};
  return {left, top, right - left, bottom - top};
}

// Needs one free texel on each side of the target and a picture that is not empty, as clamp
// requires a valid range.
void Image::PastePadded(const Image& image, int x, int y) {
  for (int row = -1; row <= image.height; ++row) {
    for (int column = -1; column <= image.width; ++column) {
      At(x + column, y + row) =
          image.At(std::clamp(column, 0, image.width - 1), std::clamp(row, 0, image.height - 1));
    }
  }
}

void Image::DrawOver(const Image& image, int x, int y) {
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < image.width; ++column) {
      const Pixel& over = image.At(column, row);
      Pixel& under = At(x + column, y + row);
      for (int channel = 0; channel <= kAlpha; ++channel) {
        // Stays within a byte because a premultiplied channel does not exceed its alpha: 128 over
        // 255 at alpha 128 gives 128 + 127 = 255.
        under[channel] = over[channel] + Multiply(under[channel], 255 - over[kAlpha]);
      }
    }
  }
}

}  // namespace bake
