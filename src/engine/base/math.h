// Vectors, rotations and the few scalar helpers that motion code needs. Angles are in degrees; in the
// screen's plane 0 points up and angles grow counter-clockwise.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline constexpr Quat kNoRotation{1, 0, 0, 0};

struct Rect {
  Vec2 min{0};
  Vec2 max{0};

  static Rect Around(Vec2 centre, Vec2 size) { return {centre - size / 2.f, centre + size / 2.f}; }
  Vec2 Size() const { return max - min; }
  Vec2 Centre() const { return (min + max) / 2.f; }
  bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Overlaps(const Rect& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y;
  }
  Rect Intersection(const Rect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
  bool operator==(const Rect&) const = default;
};

inline float Clamp01(float value) {
  return std::clamp(value, 0.f, 1.f);
}

// `t` is clamped to 0..1.
template <class T>
T Lerp(const T& from, const T& to, float t) {
  return from + (to - from) * Clamp01(t);
}

float InverseLerp(float from, float to, float value);
float MoveTowards(float current, float target, float maxStep);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep);

// Wraps into 0..length, also from below.
float Repeat(float value, float length);
// The shortest turn from one angle to another, in -180..180.
float DeltaAngle(float from, float to);

// Conversions that saturate instead of overflowing. Halves round to the even neighbour.
int TruncateToInt(double value);
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);

// A sum that stops at the type's ends, for numbers that another side gave.
int64_t SaturatingSum(int64_t a, int64_t b);

// Zero stays zero.
Vec2 Normalized(Vec2 v);
Vec3 Normalized(Vec3 v);
Vec2 Rotated(Vec2 v, float degrees);
Vec2 DirectionOf(float degrees);
// In 0..360.
float AngleOf(Vec2 direction);

Quat RotationZ(float degrees);
// Turns about z, then x, then y.
Quat FromEuler(Vec3 degrees);
// Each angle in 0..360.
Vec3 ToEuler(const Quat& rotation);
Quat Slerp(const Quat& from, const Quat& to, float t);

}  // namespace engine
