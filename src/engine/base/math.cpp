/*
 * Implements scalar, angle and rotation helpers that give defined results at the awkward inputs:
 * equal ends, zero lengths, NaN and overflow. The angle functions share Repeat for wrapping, and
 * the integer conversions all end in TruncateToInt.
 */
#include "engine/base/math.h"

#include <limits>

namespace engine {
namespace {

constexpr float kNegligibleLength = 1e-5f;

}  // namespace

float InverseLerp(float from, float to, float value) {
  // Equal ends would divide by zero. Descending ranges work too: from 10 to 0, the value 2.5 gives
  // 0.75.
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float MoveTowards(float current, float target, float maxStep) {
  if (std::abs(target - current) <= maxStep) return target;
  return current + (target > current ? maxStep : -maxStep);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
  const float distance = glm::distance(current, target);
  // The zero test protects the division below when maxStep is negative.
  if (distance == 0 || distance <= maxStep) return target;
  return current + (target - current) * (maxStep / distance);
}

float Repeat(float value, float length) {
  const float wrapped = value - std::floor(value / length) * length;
  // Rounding can land on length itself, as when a tiny negative value has 360 added; that becomes
  // 0, and so does NaN.
  return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

float DeltaAngle(float from, float to) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
  const float turn = Repeat(to - from, 360);
  return turn > 180 ? turn - 360 : turn;
}

int TruncateToInt(double value) {
  // NaN would pass through the clamp, and casting it to int is undefined.
  if (std::isnan(value)) return 0;
  using Limits = std::numeric_limits<int>;
  return static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

int RoundToInt(double value) {
  return TruncateToInt(std::nearbyint(value));
}

int FloorToInt(double value) {
  return TruncateToInt(std::floor(value));
}

int CeilToInt(double value) {
  return TruncateToInt(std::ceil(value));
}

int64_t SaturatingSum(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // A sum overflows only when both numbers have the same sign, so b alone tells which end was
  // passed.
  return b < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

Vec2 Normalized(Vec2 v) {
  const float length = glm::length(v);
  return length > kNegligibleLength ? v / length : Vec2{0};
}

Vec3 Normalized(Vec3 v) {
  const float length = glm::length(v);
  return length > kNegligibleLength ? v / length : Vec3{0};
}

Vec2 Rotated(Vec2 v, float degrees) {
  const float cos = std::cos(degrees * kDegToRad);
  const float sin = std::sin(degrees * kDegToRad);
  return {v.x * cos - v.y * sin, v.x * sin + v.y * cos};
}

Vec2 DirectionOf(float degrees) {
  return {-std::sin(degrees * kDegToRad), std::cos(degrees * kDegToRad)};
}

float AngleOf(Vec2 direction) {
  // atan2 measures from the x axis, while 0 here points up, hence the quarter turn: (-1, 0) gives
  // 180 - 90 = 90.
  return Repeat(std::atan2(direction.y, direction.x) * kRadToDeg - 90, 360);
}

Quat RotationZ(float degrees) {
  const float half = degrees * kDegToRad / 2;
  return {std::cos(half), 0, 0, std::sin(half)};
}

Quat FromEuler(Vec3 degrees) {
  if (degrees.x == 0 && degrees.y == 0) return RotationZ(degrees.z);
  return glm::angleAxis(degrees.y * kDegToRad, Vec3{0, 1, 0}) *
         glm::angleAxis(degrees.x * kDegToRad, Vec3{1, 0, 0}) * RotationZ(degrees.z);
}

Vec3 ToEuler(const Quat& rotation) {
  const glm::mat3 m = glm::mat3_cast(rotation);
  // Rounding may push the sine just past 1, where asin gives NaN.
  const float sinX = std::clamp(-m[2][1], -1.f, 1.f);
  Vec3 radians{std::asin(sinX), std::atan2(m[2][0], m[2][2]), std::atan2(m[0][1], m[1][1])};
  // Looking along the y axis, the turns about y and z cannot be told apart.
  if (std::abs(sinX) > 0.99999f) radians = {radians.x, std::atan2(-m[0][2], m[0][0]), 0};
  const Vec3 degrees = radians * kRadToDeg;
  return {Repeat(degrees.x, 360), Repeat(degrees.y, 360), Repeat(degrees.z, 360)};
}

Quat Slerp(const Quat& from, const Quat& to, float t) {
  return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

}  // namespace engine
