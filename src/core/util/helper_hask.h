// Helpers for enemies and their guns: waiting in real time, turning a direction, and turning to face one.
#pragma once

#include <functional>
#include <vector>

#include "core/prelude.h"
#include "engine/base/random.h"

namespace korvane::HelperHask {

using Action = std::function<void()>;
using Condition = std::function<bool()>;

// Swaps two random items as often as there are items.
template <class T>
std::vector<T>& DisruptiveList(std::vector<T>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    T& first = Random::Pick(list);
    std::swap(first, Random::Pick(list));
  }
  return list;
}

// Routines for the caller to start; their times are real seconds.
Routine StartAction(Action action, float time);
Routine StartAction(Action action, Condition condition);
Routine StartThread(Action action, Condition conditionStop, Action actionStop, float time);
// Fifty ticks to each of its seconds, and a second short.
Routine StartThread(Action action, float timeToStop, Action actionStop);
// Belongs to no object, so the action must capture values only.
void StartActionNotUseCorutines(Action action, float time);

Vec3 GetPointDistanceFromObject(float distance, Vec3 direction, Vec3 fromPoint);
// A unit direction turned clockwise, whatever the angle's sign. The first form is right only below 90
// degrees.
Vec3 GetDirectionFromAngle(Vec3 vectorP, float angle);
Vec3 GetDirectionFromAngle_2(Vec3 vectorP, float angle);

// One frame's turn of an object that points down.
void LookAtToDirection(Vec2 direction, Ref<Object> objLookAt, float speed);
void LookAtToDirectionClamp(Vec2 direction, Ref<Object> objLookAt, float clampValue, float speed);
void LookAtToDirectionAngleDetal(Vec2 direction, Ref<Object> objLookAt, float angleDetal, float speed);
void LookAtToPosition(Vec2 position, Ref<Object> objLookAt, float speed);
void LookAtToPositionAngleDetal(Vec2 position, Ref<Object> objLookAt, float angleDetal, float speed);
// Turns until it is nearly there.
Routine DOLocalRotateQuaternion(Quat endValue, float speedRotate, Ref<Object> objLookAt,
                                Action actionComplete);

}  // namespace korvane::HelperHask
