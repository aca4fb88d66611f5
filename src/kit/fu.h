// The shooter kit's odds and ends.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace korvane {
namespace Fu {

// Whether any finger is on a widget.
bool IsPointerOverUIObject();
// From the explosion pool, to which an effect of particles returns by itself. An empty template gives
// nothing.
Ref<Object> SpawnExplosion(const Template& explosion, Vec3 pos, Quat rot = kNoRotation);

// Whether the first value occurs again.
bool TH(const std::vector<int>& values);
// The first k of the numbers 0 to n, of which all but n itself are shuffled.
std::vector<int> RandomElementsArray(int k, int n);

// One step of that size, whatever its sign, that stops at the goal.
float GoToX(float x, float currentValue, float speed);
float GoTo0(float value, float speed);

inline Vec2 RotateVector2(Vec2 v, float degrees) {
  return Rotated(v, degrees);
}

// Turns an object that points up towards that direction.
Quat LockAt2D(Vec2 worldPosition, float degreesOffset = 0);
// Shifts a path so that it starts at the point, unless it nearly does. Throws on an empty path.
std::vector<Vec3>& MovePathToPoint(std::vector<Vec3>& waypoints, Vec3 pointPosition);

}  // namespace Fu

namespace FuCore = Fu;

}  // namespace korvane
