/*
 * Carries its object along a Bezier path: OnFrame runs t over one segment at a time, and
 * BeginSegment loads the next until the last waypoint is reached.
 */
#include "game/enemies/plm_spline_move.h"

#include "engine/content/schema.h"
#include "engine/path/path.h"

namespace korvane {

Vec2 CatmullRom::GetPoint2(float t) const {
  return BezierPoint(p0, p1, p2, p3, t);
}

void PlmSplineMove::OnStarted() {
  BeginSegment(0);
}

void PlmSplineMove::OnFrame() {
  if (t < 1) {
    t += speed * Time::Delta();
    object->SetPosition({cp.GetPoint2(t), 0});
  } else if (currentPoint < bezierPath->WaypointCount() - 2) {
    // With 4 waypoints this runs at currentPoint 0 and 1; segment 2 is the last.
    BeginSegment(currentPoint + 1);
  }
}

void PlmSplineMove::BeginSegment(int first) {
  const std::vector<Vec2> waypoints = bezierPath->Waypoints();
  const Vec2 from = waypoints.at(first);
  const Vec2 to = waypoints.at(first + 1);
  // A handle is added on leaving a waypoint and subtracted on arriving, so the path passes through
  // without a kink.
  cp = {from, from + bezierPath->HandleOf(first), to - bezierPath->HandleOf(first + 1), to};
  currentPoint = first;
  t = 0;
}

void PlmSplineMove::Describe(Schema<PlmSplineMove>& s) {
  s.Base<Component>().Fields(FIELD(bezierPath).Required(), FIELD(speed));
}
REGISTER_COMPONENT(PlmSplineMove);

}  // namespace korvane
