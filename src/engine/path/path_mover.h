// Carries its object along a Path, and raises one event for each waypoint that it reaches. The path is read
// when a pass begins. On an object with a LocalClock it follows that clock.
#pragma once

#include "engine/content/event_list.h"
#include "engine/path/path.h"
#include "engine/tween/ease.h"

namespace engine {

class LocalClock;

class PathMover : public Component {
 public:
  // What follows the last waypoint. Random visits the waypoints in a new order each time. Yoyo is PingPong
  // with the ease played backwards on the way back.
  NESTED_ENUM(Loop, None, Repeat, PingPong, Random, Yoyo);
  // Which side of the object leads, or the waypoints' own angles.
  NESTED_ENUM(Facing, Fixed, Top, Bottom, Waypoints);

  // Stops, takes the path and starts. The waypoints' events stay as they are.
  void SetPath(Ref<Path> newPath);
  // The first waypoint's event is raised in the next frame, so it may be bound after this call.
  void StartMove();
  void Stop();
  // Until Resume, or for that many seconds if they are above 0. A new pass is never paused.
  void Pause(float seconds = 0);
  void Resume();
  // Turns back where it is.
  void Reverse();
  void GoToWaypoint(int waypoint);
  void ResetToStart();

  bool IsMoving() const { return travelling && !paused; }
  bool IsPaused() const { return paused; }
  int WaypointCount() const;
  int CurrentPoint() const { return currentPoint; }
  EventList& AtWaypoint(int waypoint);
  void ClearEvents() { events.clear(); }

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;
  static void Describe(Schema<PathMover>& s);

  Ref<Path> path;
  bool onStart = false;
  // Units a second, or with `timed` the seconds that a pass takes. It may change on the way.
  float speed = 5;
  bool timed = false;
  Ease ease = Ease::Linear;
  Loop loop = Loop::None;
  // First fly from where it is to the path; cleared on arrival.
  bool moveToPath = false;
  bool reverse = false;
  // Counts for the next start only.
  int startPoint = 0;
  // The path's points are taken as local positions of this object.
  bool local = false;
  Vec2 shift{0};

  Facing facing = Facing::Fixed;
  float lookAhead = 0.1f;
  // Degrees a second; 0 turns at once.
  float turnSpeed = 0;
  // Turns back to angle 0 while it stands.
  bool uprightAtRest = false;

 private:
  const std::vector<int>& WaypointOrder();
  void BeginPass();
  void BeginApproach(int waypoint);
  void Advance(float seconds);
  float DistanceAt(float share) const;
  bool RaiseReachedWaypoints(float distance);
  void EndPass();
  void Seek(float distance);
  void Place(float distance);
  void Turn(float seconds);
  std::optional<float> WantedAngle() const;
  Path::Space Space() const { return local ? Path::Space::Local : Path::Space::World; }

  std::vector<EventList> events;
  Ref<LocalClock> clock;
  Route route;
  std::vector<int> order;
  // In 0..1, before easing.
  float progress = 0;
  float travelled = 0;
  size_t nextStop = 0;
  int currentPoint = 0;
  // Changes whenever the travel is redirected, which an event may do.
  int revision = 0;
  float pauseLeft = 0;
  bool travelling = false;
  bool approaching = false;
  bool paused = false;
};

}  // namespace engine
