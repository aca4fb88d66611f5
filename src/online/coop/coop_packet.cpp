/*
 * Turns the relay's datagrams into CoopPacket values and back. Encoding writes the header first
 * and then appends the payload field by field through Put, which sets the byte order. Decoding
 * checks the length against the type before it reads any payload, because the read helpers check
 * no bounds. Nothing here keeps state between calls.
 */
#include "online/coop/coop_packet.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "online/coop/endian_utilities.h"

namespace korvane {
namespace {

constexpr size_t kField = 4;

// The field index counts from the start of the datagram: 0 is the type, 1 the code, 2 the first
// payload value. The caller must have checked the length. The copy avoids an unaligned read.
int32_t ReadInt(std::span<const uint8_t> bytes, size_t field) {
  int32_t wire = 0;
  std::memcpy(&wire, bytes.data() + field * kField, kField);
  return std::endian::native == std::endian::little ? EndianUtilities::Swap(wire) : wire;
}

float ReadFloat(std::span<const uint8_t> bytes, size_t field) {
  return std::bit_cast<float>(ReadInt(bytes, field));
}

// The fields after the header that the receiver needs. Of ENEMY_DIE it reads the uid and skips two, so its
// bonus may be missing.
std::optional<size_t> PayloadFields(int32_t type) {
  switch (type) {
    case CoopPacket::PLAYER_MOVE:
    case CoopPacket::SCORE:
      return 2;
    case CoopPacket::ENEMY_DIE:
    case CoopPacket::ENEMY_HP:
      return 3;
    case CoopPacket::ACTIVE_SKILL:
    case CoopPacket::PLAYER_HP:
    case CoopPacket::PLAYER_BULLET:
    case CoopPacket::PLAYER_SHIELD:
      return 1;
    default:
      return std::nullopt;
  }
}

}  // namespace

// Any other number counts as teammate-only too, unknown types included.
bool CoopPacket::IsTeammateOnly(int32_t type) {
  return type != SCORE && type != PLAYER_HP;
}

namespace CoopWire {

void Put(std::vector<uint8_t>& bytes, int32_t value) {
  const int32_t wire = std::endian::native == std::endian::little ? EndianUtilities::Swap(value) : value;
  const auto* raw = reinterpret_cast<const uint8_t*>(&wire);
  bytes.insert(bytes.end(), raw, raw + kField);
}

// Sends the bit pattern, not a rounded number: 1.0f goes out as 3F 80 00 00.
void Put(std::vector<uint8_t>& bytes, float value) {
  Put(bytes, std::bit_cast<int32_t>(value));
}

namespace {

void HeaderInto(std::vector<uint8_t>& bytes, int32_t type, int32_t code) {
  // Clearing keeps the capacity, so a reused buffer that already holds 24 bytes does not allocate
  // again.
  bytes.clear();
  // The longest packet: its header and four values.
  bytes.reserve(6 * kField);
  Put(bytes, type);
  Put(bytes, code);
}

}  // namespace

std::vector<uint8_t> Header(int32_t type, int32_t code) {
  std::vector<uint8_t> bytes;
  HeaderInto(bytes, type, code);
  return bytes;
}

void EncodeInto(std::vector<uint8_t>& bytes, int32_t type, int32_t code, std::span<const int32_t> payload) {
  HeaderInto(bytes, type, code);
  for (const int32_t value : payload)
    Put(bytes, value);
}

void EncodeMoveInto(std::vector<uint8_t>& bytes, int32_t code, float x, float y) {
  HeaderInto(bytes, CoopPacket::PLAYER_MOVE, code);
  Put(bytes, x);
  Put(bytes, y);
}

std::vector<uint8_t> Encode(int32_t type, int32_t code, std::span<const int32_t> payload) {
  std::vector<uint8_t> bytes;
  EncodeInto(bytes, type, code, payload);
  return bytes;
}

std::vector<uint8_t> EncodeMove(int32_t code, float x, float y) {
  std::vector<uint8_t> bytes;
  EncodeMoveInto(bytes, code, x, y);
  return bytes;
}

std::optional<int32_t> TypeOf(std::span<const uint8_t> bytes) {
  if (bytes.size() < kField) return std::nullopt;
  return ReadInt(bytes, 0);
}

std::optional<CoopPacket> Decode(std::span<const uint8_t> bytes) {
  if (bytes.size() < 2 * kField) return std::nullopt;
  CoopPacket packet{.type = ReadInt(bytes, 0), .code = ReadInt(bytes, 1)};
  const std::optional<size_t> fields = PayloadFields(packet.type);
  // The two header fields count too: ENEMY_HP needs (2 + 3) * 4 = 20 bytes, so one of 19 is
  // dropped.
  if (!fields || bytes.size() < (2 + *fields) * kField) return std::nullopt;
  if (packet.type == CoopPacket::PLAYER_MOVE) {
    packet.x = ReadFloat(bytes, 2);
    packet.y = ReadFloat(bytes, 3);
    if (!std::isfinite(packet.x) || !std::isfinite(packet.y)) return std::nullopt;
    return packet;
  }
  // PayloadFields gives at most 3, the size of the values array; a larger count there needs a
  // larger array.
  for (size_t i = 0; i < *fields; ++i)
    packet.values[i] = ReadInt(bytes, 2 + i);
  return packet;
}

}  // namespace CoopWire

}  // namespace korvane
