/*
 * Converts colours to and from hex text; ToHex writes eight digits, which Parse accepts back.
 */
#include "engine/base/color.h"

#include <fmt/core.h>

#include <charconv>

#include "engine/base/math.h"

namespace engine {

std::optional<Color> Color::Parse(std::string_view hex) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  uint32_t bits = 0;
  const char* end = hex.data() + hex.size();
  if (std::from_chars(hex.data(), end, bits, 16).ptr != end) return std::nullopt;
  // With eight digits the low byte is alpha: ff800080 gives Rgb(0xff8000) and alpha 128 / 255,
  // about 0.5.
  return hex.size() == 6 ? Rgb(bits) : Rgb(bits >> 8, (bits & 0xff) / 255.f);
}

std::string Color::ToHex() const {
  const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
  return fmt::format("{:02x}{:02x}{:02x}{:02x}", byte(r), byte(g), byte(b), byte(a));
}

}  // namespace engine
