// A colour with straight alpha, each channel in 0..1. Content writes one as rrggbb or rrggbbaa.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Holds four float channels, opaque white by default, and does arithmetic channel by channel,
// alpha included. Results are not clamped, so sums and differences may leave 0..1 until ToHex
// clamps them on writing.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  // Bits above the low 24 are ignored: 0xff8000 gives r 1, g 128 / 255 and b 0.
  static constexpr Color Rgb(uint32_t rgb, float alpha = 1) {
    return {(rgb >> 16 & 0xff) / 255.f, (rgb >> 8 & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
  }
  static std::optional<Color> Parse(std::string_view hex);
  std::string ToHex() const;

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

}  // namespace engine
