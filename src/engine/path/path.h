// A line of waypoints for a PathMover, relative to the path's own object.
//
//   Path: {points: [[0, 0], [2, -3], [-1, -6]]}                              # a smooth curve through them
//   Path: {points: [[0, 0], [3, -3]], handles: [[0, -2], [2, 0]]}            # Bezier: where each point heads
//   Path: {places: {shape: Ring, count: 8, gap: [2.4, 1]}, closed: true}     # an ellipse
#pragma once

#include <vector>

#include "engine/path/formation.h"
#include "engine/scene/component.h"

namespace engine {

Vec2 BezierPoint(Vec2 from, Vec2 leave, Vec2 arrive, Vec2 to, float t);

// A path made ready for travel: short straight steps, measured from the start.
class Route {
 public:
  void Clear();
  // Room for this many steps and stops, kept by Clear.
  void Reserve(size_t stepCount, size_t stopCount);
  void AddStep(Vec2 point);
  // Marks the point added last.
  void MarkStop(int waypoint);

  struct Stop {
    int waypoint;
    float distance;
  };

  float Length() const { return distances.empty() ? 0 : distances.back(); }
  Vec2 PointAt(float distance) const;
  const std::vector<Stop>& Stops() const { return stops; }

 private:
  std::vector<Vec2> steps;
  std::vector<float> distances;
  std::vector<Stop> stops;
};

class Path : public Component {
 public:
  enum class Space { World, Local };

  int WaypointCount() const { return static_cast<int>(points.size() + added.size()) + places.count; }
  std::vector<Vec2> Waypoints(Space space = Space::World) const;
  // One of them, without making the list.
  Vec2 Waypoint(int index, Space space = Space::World) const;
  // In the world, after all the others, until the path is disabled.
  void AddWaypoint(Vec2 point);
  Vec2 HandleOf(int waypoint, Space space = Space::World) const;
  // The waypoint's own angle, or 0.
  float AngleAt(int waypoint) const;
  // Adds the curve through these waypoints, in this order.
  void Trace(const std::vector<int>& order, Space space, Vec2 shift, Route& route) const;

  void OnDisabled() override { added.clear(); }
  static void Describe(Schema<Path>& s);

  std::vector<Vec2> points;
  // Further waypoints after the points.
  Formation places;
  // For each of the first points, the offset of the control point that it leaves by.
  std::vector<Vec2> handles;
  std::vector<float> angles;
  bool straight = false;
  // The last waypoint leads back to the first.
  bool closed = false;
  // Left for right.
  bool mirror = false;

 private:
  Vec2 Placed(Vec2 point, Space space) const;
  Vec2 HandleAt(const std::vector<int>& order, int step, float reach, Space space) const;

  std::vector<Vec2> added;
};

}  // namespace engine
