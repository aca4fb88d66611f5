#include "engine/path/path.h"

#include "engine/content/schema.h"

namespace engine {
namespace {

constexpr int kStepsPerCurve = 16;
// Of the distance to the next waypoint. With this much, points on a circle give a circle.
constexpr float kHandleReach = 0.35f;

}  // namespace

Vec2 BezierPoint(Vec2 from, Vec2 leave, Vec2 arrive, Vec2 to, float t) {
  const float u = 1 - t;
  return u * u * u * from + 3 * u * u * t * leave + 3 * u * t * t * arrive + t * t * t * to;
}

void Route::Clear() {
  steps.clear();
  distances.clear();
  stops.clear();
}

void Route::Reserve(size_t stepCount, size_t stopCount) {
  steps.reserve(stepCount);
  distances.reserve(stepCount);
  stops.reserve(stopCount);
}

void Route::AddStep(Vec2 point) {
  distances.push_back(steps.empty() ? 0 : Length() + glm::distance(steps.back(), point));
  steps.push_back(point);
}

void Route::MarkStop(int waypoint) {
  stops.push_back({waypoint, Length()});
}

Vec2 Route::PointAt(float distance) const {
  const size_t next = std::ranges::upper_bound(distances, distance) - distances.begin();
  if (next == 0) return steps.at(0);
  if (next == steps.size()) return steps.back();
  return Lerp(steps[next - 1], steps[next], InverseLerp(distances[next - 1], distances[next], distance));
}

std::vector<Vec2> Path::Waypoints(Space space) const {
  std::vector<Vec2> waypoints = points;
  std::ranges::copy(places.Places(), std::back_inserter(waypoints));
  std::ranges::copy(added, std::back_inserter(waypoints));
  for (Vec2& waypoint : waypoints)
    waypoint = Placed(waypoint, space);
  return waypoints;
}

Vec2 Path::Waypoint(int index, Space space) const {
  const int fixed = static_cast<int>(points.size());
  if (index < fixed) return Placed(points.at(index), space);
  if (index < fixed + places.count) return Placed(places.Place(index - fixed), space);
  return Placed(added.at(index - fixed - places.count), space);
}

void Path::AddWaypoint(Vec2 point) {
  added.push_back(Placed(object->ToLocal({point, 0}), Space::Local));
}

Vec2 Path::HandleOf(int waypoint, Space space) const {
  return Placed(handles.at(waypoint), space) - Placed({0, 0}, space);
}

float Path::AngleAt(int waypoint) const {
  const float angle = waypoint < std::ssize(angles) ? angles.at(waypoint) : 0;
  return mirror ? -angle : angle;
}

// Reads each waypoint where it is needed rather than making their list, so that a pass along a route kept
// from the last one asks nothing of the heap.
void Path::Trace(const std::vector<int>& order, Space space, Vec2 shift, Route& route) const {
  route.Reserve(order.size() * (straight ? 1 : kStepsPerCurve), order.size());
  for (int step = 0; step < std::ssize(order); ++step) {
    const Vec2 to = Waypoint(order[step], space);
    if (step > 0 && !straight) {
      const Vec2 from = Waypoint(order[step - 1], space);
      const float reach = glm::distance(from, to) * kHandleReach;
      const Vec2 leave = from + HandleAt(order, step - 1, reach, space);
      const Vec2 arrive = to - HandleAt(order, step, reach, space);
      for (int i = 1; i < kStepsPerCurve; ++i)
        route.AddStep(shift + BezierPoint(from, leave, arrive, to, float(i) / kStepsPerCurve));
    }
    route.AddStep(shift + to);
    route.MarkStop(order[step]);
  }
}

Vec2 Path::Placed(Vec2 point, Space space) const {
  if (mirror) point.x = -point.x;
  return space == Space::World ? Vec2(object->ToWorld({point, 0})) : point;
}

Vec2 Path::HandleAt(const std::vector<int>& order, int step, float reach, Space space) const {
  const int last = static_cast<int>(order.size()) - 1;
  const bool isRound = last > 1 && order.front() == order.back();
  const int here = order[step];
  const int before = step > 0 ? order[step - 1] : isRound ? order[last - 1] : here;
  const int after = step < last ? order[step + 1] : isRound ? order[1] : here;
  if (here < std::ssize(handles)) {
    const int count = WaypointCount();
    const bool forwards = after == here + 1 || before == here - 1 || (isRound && after == (here + 1) % count);
    return HandleOf(here, space) * (forwards ? 1.f : -1.f);
  }
  const Vec2 arriving = Normalized(Waypoint(here, space) - Waypoint(before, space));
  const Vec2 leaving = Normalized(Waypoint(after, space) - Waypoint(here, space));
  return Normalized(arriving + leaving) * reach;
}

void Path::Describe(Schema<Path>& s) {
  s.Base<Component>().Fields(FIELD(points), FIELD(places), FIELD(handles), FIELD(angles), FIELD(straight),
                             FIELD(closed), FIELD(mirror));
  s.Check([](Path& path) {
    if (path.WaypointCount() < 2) throw ContentError("a path needs at least two waypoints");
  });
}
REGISTER_COMPONENT(Path);

}  // namespace engine
