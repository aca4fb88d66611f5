/*
 * Rebuilds the beam from scratch each frame: OnFrame turns the object's angle into a chain of
 * points, and SetPositonForLine draws one line between each neighbouring pair. The area's corners
 * are static, so one reading of the camera is shared by the lasers created after it. Hits go out
 * through onHit, to which the laser subscribes its own virtual OnHit while enabled.
 */
#include "kit/samples/reflective_laser.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"

namespace korvane {

Vec2 ReflectiveLaser::bottomLeft{0};
Vec2 ReflectiveLaser::topRight{0};

void ReflectiveLaser::CalculateCamera() {
  const Rect area = Camera::MainArea();
  bottomLeft = area.min;
  topRight = area.max;
}

float ReflectiveLaser::Clamp0360(float value) {
  // Rounding up leaves zero or less, and one added turn corrects a negative: 400 - 720 = -320,
  // then 40.
  float result = value - std::ceil(value / 360.f) * 360.f;
  if (result < 0) result += 360;
  return result;
}

void ReflectiveLaser::OnCreated() {
  if (bottomLeft.x == 0) CalculateCamera();
}

void ReflectiveLaser::OnEnabled() {
  onHit.Add(this, [this](const LaserHitInfo& info) { OnHit(info); });
  positions.assign(lines.size() + 1, Vec2{0});
  if (lines.empty()) engine::Log::Error("ReflectiveLaser {}: there are no line renderers", object->name);
}

void ReflectiveLaser::OnDisabled() {
  onHit.Remove(this);
}

void ReflectiveLaser::OnFrame() {
  if (lines.empty()) return;
  angle = Clamp0360(object->Angle());
  // A bounce keeps the steepness, so checking the first angle also keeps d.y away from zero in the
  // divisions below.
  if (angle < MIN_ANGLE || angle > 360 - MIN_ANGLE || (angle > 180 - MIN_ANGLE && angle < 180 + MIN_ANGLE))
    return SetPositonForLine(true);

  positions[0] = current = object->Position2D();
  endPointIndex = 1;
  while (endPointIndex < std::ssize(positions)) {
    const float radians = glm::radians(angle);
    const Vec2 d{std::cos(radians), std::sin(radians)};
    // Reaches for the side edge first. From (0, -4) with the right edge at 3 and the top at 5, 45
    // degrees gives (3, 3); 80 degrees would overshoot the top, so it is rescaled to a rise of 9.
    direct = d * ((d.x > 0 ? topRight.x : bottomLeft.x) - current.x) / d.x;
    if (current.y + direct.y < bottomLeft.y || current.y + direct.y > topRight.y)
      direct = d * ((d.y > 0 ? topRight.y : bottomLeft.y) - current.y) / d.y;
    hit = Physics::RayCast(current, Normalized(direct), glm::length(direct), layerMask);
    if (hit) {
      positions[endPointIndex] = hit->point;
      break;
    }
    current += direct;
    // Mirrors left and right only: 60 becomes 120, 300 becomes 240.
    angle = Clamp0360(180 - angle);
    positions[endPointIndex] = current;
    // The margin absorbs rounding in the scaled end point.
    if (current.y < bottomLeft.y + 0.1f || current.y > topRight.y - 0.1f) break;
    ++endPointIndex;
  }

  if (!hit) {
    lastCollider = {};
  } else if (hit->collider == lastCollider) {
    laserHitInfo.SetValue(Time::Delta(), hit->point, hit->collider);
    onHit.Raise(laserHitInfo);
  } else {
    lastCollider = hit->collider;
  }
  SetPositonForLine(false);
}

void ReflectiveLaser::SetPositonForLine(bool clear) {
  for (int i = 0; i < std::ssize(lines); ++i) {
    if (clear || i >= endPointIndex)
      lines[i]->points.clear();
    else
      lines[i]->SetEnds(positions[i], positions[i + 1]);
  }
  // With every segment used, the end index is one past the chain: its last point is the one before.
  if (hitFx && !positions.empty())
    hitFx->SetPosition(Vec3(positions[std::min(endPointIndex, static_cast<int>(positions.size()) - 1)], 0));
}

void ReflectiveLaser::Describe(Schema<ReflectiveLaser>& s) {
  s.Base<Component>().Fields(FIELD(lines), FIELD(hitFx), FIELD(layerMask));
}
REGISTER_COMPONENT(ReflectiveLaser);

}  // namespace korvane
