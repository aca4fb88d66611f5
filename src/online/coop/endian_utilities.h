// Byte-order swaps for the relay's big-endian fields. A swap is unconditional: on the little-endian machines
// that the game runs on, one swap turns a host value into its wire form and back.
#pragma once

#include <bit>
#include <cstdint>

namespace korvane {

class EndianUtilities {
 public:
  static uint16_t Swap(uint16_t value) { return __builtin_bswap16(value); }
  static int16_t Swap(int16_t value) { return int16_t(__builtin_bswap16(uint16_t(value))); }
  static uint32_t Swap(uint32_t value) { return __builtin_bswap32(value); }
  static int32_t Swap(int32_t value) { return int32_t(__builtin_bswap32(uint32_t(value))); }
  static uint64_t Swap(uint64_t value) { return __builtin_bswap64(value); }
  static int64_t Swap(int64_t value) { return int64_t(__builtin_bswap64(uint64_t(value))); }
  // The bit pattern reversed, not the value converted.
  static float Swap(float value) { return std::bit_cast<float>(Swap(std::bit_cast<uint32_t>(value))); }
  static double Swap(double value) { return std::bit_cast<double>(Swap(std::bit_cast<uint64_t>(value))); }
};

}  // namespace korvane
