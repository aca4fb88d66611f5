/*
 * Runs actions after a wait or at intervals, and turns directions and objects in the plane. The
 * facing functions all reduce to one angle and one eased step, so they must be called every frame
 * until the object has turned. The routines do nothing until they are started.
 */
#include "core/util/helper_hask.h"

#include "engine/scene/timers.h"

namespace korvane::HelperHask {
namespace {

Vec3 QuarterTurnClockwise(Vec3 v) {
  return {v.y, -v.x, 0};
}

// Steps sideways from the direction's tip by the tangent of the angle, then normalizes. Down (0,
// -1) at 45: the clockwise side is (-1, 0) and the tangent 1, which gives (-1, -1), down and left.
// A right angle has no usable tangent, hence the exact cases first.
Vec3 Turned(Vec3 direction, float angle, bool mayPointBack) {
  if (angle == 0) return direction;
  if (angle == 90) return Normalized(QuarterTurnClockwise(direction));
  if (angle == 180) return -direction;
  if (angle == 360) return Normalized(-QuarterTurnClockwise(direction));

  const float turn = std::abs(angle > 360 ? angle - 360 : angle);
  // The tangent repeats every 180 degrees, so the far half needs the opposite base. Down at 135:
  // the base becomes (0, 1), its side (1, 0) and the tangent -1, which gives (-1, 1).
  if (mayPointBack && turn > 90 && turn < 270) direction = -direction;
  const float sideways = std::tan(turn * kDegToRad);
  return Normalized(GetPointDistanceFromObject(sideways, QuarterTurnClockwise(direction), direction));
}

// In -90..270.
float AngleFacing(Vec2 direction) {
  // The quarter turn is added because the object points down at rest: down gives 0, right gives
  // 90.
  return std::atan2(direction.y, direction.x) * kRadToDeg + 90;
}

void TurnTowards(Object& object, float angle, float speed) {
  // Covers a share of the remaining turn, so it slows as it nears: 0.02 s at speed 5 is a tenth of
  // what is left.
  object.SetRotation(Slerp(object.Rotation(), RotationZ(angle), Time::Delta() * speed));
}

float AngleBetween(const Quat& a, const Quat& b) {
  // A quaternion and its negative are the same rotation, hence the absolute value. The minimum
  // keeps rounding from giving acos more than 1, which would be NaN.
  return 2 * std::acos(std::min(std::abs(glm::dot(a, b)), 1.f)) * kRadToDeg;
}

}  // namespace

Routine StartAction(Action action, float time) {
  co_await RealSeconds(time);
  action();
}

Routine StartAction(Action action, Condition condition) {
  co_await Until(condition);
  action();
}

Routine StartThread(Action action, Condition conditionStop, Action actionStop, float time) {
  while (true) {
    co_await RealSeconds(time);
    // Tested after the wait and before the action, so the action may never run, while actionStop
    // still does.
    if (conditionStop()) break;
    action();
  }
  if (actionStop) actionStop();
}

Routine StartThread(Action action, float timeToStop, Action actionStop) {
  constexpr float kTick = 0.02f;
  // The lambda carries its own timer and counts ticks, not the clock. With timeToStop 3 it ends at
  // about the hundredth check; with 1 or less, at the first, before any action.
  const auto isOver = [timeToStop, timer = 0.f]() mutable { return (timer += kTick) >= timeToStop - 1; };
  return StartThread(std::move(action), isOver, std::move(actionStop), kTick);
}

void StartActionNotUseCorutines(Action action, float time) {
  AfterSeconds(kNoOwner, time, std::move(action));
}

Vec3 GetPointDistanceFromObject(float distance, Vec3 direction, Vec3 fromPoint) {
  // The result lies `distance` away only if the direction has length 1: with length 3 and distance
  // 5 it is 3 + 4 = 7 away.
  return fromPoint + direction + Normalized(direction) * (distance - 1);
}

Vec3 GetDirectionFromAngle(Vec3 vectorP, float angle) {
  return Turned(vectorP, angle, false);
}

Vec3 GetDirectionFromAngle_2(Vec3 vectorP, float angle) {
  return Turned(vectorP, angle, true);
}

void LookAtToDirection(Vec2 direction, Ref<Object> objLookAt, float speed) {
  TurnTowards(*objLookAt, AngleFacing(direction), speed);
}

void LookAtToDirectionClamp(Vec2 direction, Ref<Object> objLookAt, float clampValue, float speed) {
  TurnTowards(*objLookAt, glm::clamp(AngleFacing(direction), -clampValue, clampValue), speed);
}

void LookAtToDirectionAngleDetal(Vec2 direction, Ref<Object> objLookAt, float angleDetal, float speed) {
  TurnTowards(*objLookAt, AngleFacing(direction) + angleDetal, speed);
}

void LookAtToPosition(Vec2 position, Ref<Object> objLookAt, float speed) {
  LookAtToDirection(position - objLookAt->Position2D(), objLookAt, speed);
}

void LookAtToPositionAngleDetal(Vec2 position, Ref<Object> objLookAt, float angleDetal, float speed) {
  LookAtToDirectionAngleDetal(position - objLookAt->Position2D(), objLookAt, angleDetal, speed);
}

Routine DOLocalRotateQuaternion(Quat endValue, float speedRotate, Ref<Object> objLookAt,
                                Action actionComplete) {
  constexpr float kNearEnough = 8;
  while (true) {
    co_await NextFrame();
    // The object may have gone during the wait; then actionComplete is not called.
    if (!objLookAt) co_return;
    // Eased steps keep shrinking, so it stops within eight degrees and leaves the rotation there,
    // without a final snap.
    if (AngleBetween(objLookAt->LocalRotation(), endValue) <= kNearEnough) break;
    objLookAt->SetLocalRotation(Slerp(objLookAt->LocalRotation(), endValue, Time::Delta() * speedRotate));
  }
  if (actionComplete) actionComplete();
}

}  // namespace korvane::HelperHask
