// The relay's datagrams: 32-bit big-endian fields, [type][sender code] and then the type's payload.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace korvane {

struct CoopPacket {
  enum Type : int32_t {
    HANDSHAKE = 0,
    PLAYER_MOVE = 1,
    ENEMY_DIE = 2,
    ENEMY_HP = 3,
    ACTIVE_SKILL = 4,
    SCORE = 5,
    PLAYER_HP = 6,
    PLAYER_BULLET = 7,
    PLAYER_SHIELD = 9,
  };
  static constexpr int TURN_ON_SHIELD = 1;
  static constexpr int TURN_OFF_SHIELD = 0;
  static constexpr int TYPE_ACTIVE_SKILL_PLAYER = 0;
  static constexpr int TYPE_ACTIVE_SKILL_WING = 1;

  int32_t type = HANDSHAKE;
  int32_t code = 0;
  // PLAYER_MOVE's position.
  float x = 0, y = 0;
  // The integer payload, in wire order: ENEMY_DIE uid, score, (0,) bonus; ENEMY_HP uid, health, damage;
  // SCORE team 1, team 2; and the one value of the others.
  std::array<int32_t, 3> values{};

  // Whether the receiver takes this type only from its teammate.
  static bool IsTeammateOnly(int32_t type);
};

namespace CoopWire {

std::vector<uint8_t> Header(int32_t type, int32_t code);
void Put(std::vector<uint8_t>& bytes, int32_t value);
void Put(std::vector<uint8_t>& bytes, float value);
std::vector<uint8_t> Encode(int32_t type, int32_t code, std::span<const int32_t> payload);
std::vector<uint8_t> EncodeMove(int32_t code, float x, float y);
// The same into a datagram that is written over, so that one sent every frame keeps its memory.
void EncodeInto(std::vector<uint8_t>& bytes, int32_t type, int32_t code, std::span<const int32_t> payload);
void EncodeMoveInto(std::vector<uint8_t>& bytes, int32_t code, float x, float y);

// The type that a datagram's header names; nothing for one shorter than a field.
std::optional<int32_t> TypeOf(std::span<const uint8_t> bytes);
// Nothing for a datagram too short for its type, a type that the game does not take (the handshake, 8, any
// other) or a move to a position that is not finite. Trailing bytes are ignored.
std::optional<CoopPacket> Decode(std::span<const uint8_t> bytes);

}  // namespace CoopWire

}  // namespace korvane
