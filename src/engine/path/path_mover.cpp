/*
 * Carries an object along a route one pass at a time. BeginPass traces the path into the route,
 * and Seek sets the progress, the next stop and the object's place. Each frame Advance then turns
 * time into progress and progress into an eased distance, raises the events of the stops it
 * reached, places the object, and hands over to EndPass at progress 1, which may begin another
 * pass. Listeners may call back into the mover in the middle of this, so Stop and Seek raise
 * `revision`, by which Advance notices that its own result is out of date.
 */
#include "engine/path/path_mover.h"

#include <numeric>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/time/local_clock.h"

namespace engine {
namespace {

constexpr int kSeekRounds = 20;

}  // namespace

void PathMover::SetPath(Ref<Path> newPath) {
  Stop();
  path = newPath;
  StartMove();
}

void PathMover::StartMove() {
  if (!path) {
    Log::Warning("{} has no path! Please set Path Container.", object->name);
    return;
  }
  const int last = WaypointCount() - 1;
  startPoint = std::clamp(startPoint, 0, last);
  // Of 5 waypoints a start point of 3 gives 3; a start point of 0 counts as none and gives 0, or 4
  // in reverse.
  currentPoint = startPoint > 0 ? startPoint : reverse ? last : 0;
  // The approach leaves startPoint as it is, since EndPass calls StartMove again on arrival and
  // that call uses it up.
  if (moveToPath) return BeginApproach(currentPoint);
  BeginPass();
  // Needs the route that BeginPass has just traced, because the waypoint is looked up among its
  // stops.
  if (startPoint > 0) GoToWaypoint(std::exchange(startPoint, 0));
}

void PathMover::Stop() {
  // The route and the progress stay, so GoToWaypoint can still find its stop after this.
  travelling = paused = false;
  ++revision;
}

void PathMover::Pause(float seconds) {
  // A mover that stands cannot be paused, so no pause is left over for the next start.
  paused = travelling;
  pauseLeft = seconds;
}

void PathMover::Resume() {
  paused = false;
}

void PathMover::Reverse() {
  reverse = !reverse;
  if (!travelling || approaching) return;
  // On a route traced the other way the same spot lies at the rest of the length: 3 of 10
  // travelled becomes 7. It is read before BeginPass, which sets `travelled` back to 0.
  const float left = route.Length() - travelled;
  BeginPass();
  Seek(left);
}

void PathMover::GoToWaypoint(int waypoint) {
  // A closed path has waypoint 0 at both ends, and the earlier stop is taken. An unknown waypoint
  // changes nothing.
  const auto stop = std::ranges::find(route.Stops(), waypoint, &Route::Stop::waypoint);
  if (stop == route.Stops().end()) return;
  Seek(stop->distance);
  travelling = true;
  paused = false;
}

void PathMover::ResetToStart() {
  Stop();
  currentPoint = 0;
  if (!path) return;
  route.Clear();
  // The route shrinks to a single point, so until the next pass GoToWaypoint can find no waypoint
  // but 0.
  path->Trace({0}, Space(), shift, route);
  Place(0);
}

int PathMover::WaypointCount() const {
  return path ? path->WaypointCount() : 0;
}

EventList& PathMover::AtWaypoint(int waypoint) {
  // Growing the list may move it, so a reference from an earlier call does not outlast a call with
  // a higher waypoint.
  if (waypoint >= std::ssize(events)) events.resize(waypoint + 1);
  return events.at(waypoint);
}

void PathMover::OnCreated() {
  clock = GetComponent<LocalClock>();
}

void PathMover::OnStarted() {
  if (onStart) StartMove();
}

void PathMover::OnFrame() {
  const float seconds = clock ? clock->Delta() : Time::Delta();
  if (seconds <= 0) return;
  // The frame that ends a timed pause does not move the object yet. With pauseLeft at 0 neither
  // branch runs, and the pause lasts until Resume.
  if (paused && pauseLeft > 0) {
    pauseLeft -= seconds;
    paused = pauseLeft > Time::kTolerance;
  } else if (IsMoving()) {
    Advance(seconds);
  }
  if (facing != Facing::Fixed) Turn(seconds);
}

// Into the list kept from the last pass, with room for the closing waypoint.
const std::vector<int>& PathMover::WaypointOrder() {
  order.reserve(WaypointCount() + 1);
  order.resize(WaypointCount());
  std::iota(order.begin(), order.end(), 0);
  if (loop == Loop::Random) {
    for (int left = WaypointCount(); left > 1; --left)
      std::swap(order[left - 1], order[Random::Range(0, left)]);
    // The waypoint where the object stands goes to the front, so that a shuffled pass begins
    // without a jump.
    std::iter_swap(order.begin(), std::ranges::find(order, currentPoint));
    return order;
  }
  // Added before the turn, so both directions run the full round: three waypoints give 0, 1, 2, 0
  // or 0, 2, 1, 0.
  if (path->closed) order.push_back(0);
  if (reverse) std::ranges::reverse(order);
  return order;
}

void PathMover::BeginPass() {
  route.Clear();
  path->Trace(WaypointOrder(), Space(), shift, route);
  travelling = true;
  approaching = paused = false;
  // Comes last, since it places the object on the finished route.
  Seek(0);
}

void PathMover::BeginApproach(int waypoint) {
  // This route has no stops, so the flight to the path raises no events and leaves currentPoint
  // alone.
  route.Clear();
  route.AddStep(local ? object->LocalPosition2D() : object->Position2D());
  route.AddStep(path->Waypoint(waypoint, Space()) + shift);
  travelling = approaching = true;
  paused = false;
  Seek(0);
}

void PathMover::Advance(float seconds) {
  const float length = route.Length();
  // Worked out anew each frame, which lets the speed change on the way. A length of 10 at speed 5
  // takes 2 seconds, so a frame of 0.1 seconds adds 0.05. A route without length is finished at
  // once.
  const float duration = timed ? speed : length / speed;
  progress = length > 0 && duration > 0 ? std::min(progress + seconds / duration, 1.f) : 1;
  const float distance = DistanceAt(progress);
  if (!RaiseReachedWaypoints(distance)) return;
  Place(distance);
  if (progress >= 1) EndPass();
}

float PathMover::DistanceAt(float share) const {
  // On the way back the ease is mirrored in time. With a square ease, a share of 0.25 gives 1 -
  // 0.75 * 0.75 = 0.4375, the same spot that the way out had at 0.75.
  const bool rewinds = loop == Loop::Yoyo && reverse;
  return (rewinds ? 1 - Eased(ease, 1 - share) : Eased(ease, share)) * route.Length();
}

// False if an event stopped or redirected the travel; the object then stands exactly on that waypoint.
bool PathMover::RaiseReachedWaypoints(float distance) {
  const int before = revision;
  while (nextStop < route.Stops().size() && route.Stops()[nextStop].distance <= distance) {
    // The stop is counted as passed before its event is raised, so going on after a pause does not
    // raise it twice.
    const Route::Stop stop = route.Stops()[nextStop++];
    currentPoint = stop.waypoint;
    // A shuffled pass leaves its last waypoint's event to the next pass, which begins there.
    const bool endsShuffledPass = loop == Loop::Random && !approaching && nextStop == route.Stops().size();
    if (endsShuffledPass) continue;
    if (stop.waypoint >= std::ssize(events) || events[stop.waypoint].IsEmpty()) continue;
    Place(stop.distance);
    // A copy, since a listener may bind or clear the events.
    EventList(events[stop.waypoint]).Raise();
    if (revision != before || paused || !IsActiveAndEnabled()) return false;
  }
  return true;
}

void PathMover::EndPass() {
  travelling = false;
  if (!path) return;
  if (approaching) {
    // Cleared first, or StartMove would begin another approach.
    moveToPath = false;
    return StartMove();
  }
  if (loop == Loop::None) return;
  if (loop == Loop::PingPong || loop == Loop::Yoyo) reverse = !reverse;
  const int reached = currentPoint;
  BeginPass();
  // Where a pass begins at the end of the last, that waypoint's event has just been raised, unless the last
  // was shuffled.
  if (loop != Loop::Random && route.Stops().front().waypoint == reached) nextStop = 1;
}

void PathMover::Seek(float distance) {
  // An ease has no inverse, so the progress is found by halving.
  float low = 0;
  // `high` stays on the side at or past the wanted distance. Distance 0 skips the search, so a
  // pass starts at exactly 0.
  float high = distance > 0 ? 1 : 0;
  for (int round = 0; round < kSeekRounds && high > 0; ++round) {
    const float middle = (low + high) / 2;
    (DistanceAt(middle) < distance ? low : high) = middle;
  }
  progress = high;
  // A stop exactly at this distance is still to come, so the next Advance raises its event.
  nextStop =
      std::ranges::lower_bound(route.Stops(), distance, {}, &Route::Stop::distance) - route.Stops().begin();
  ++revision;
  Place(distance);
}

void PathMover::Place(float distance) {
  travelled = distance;
  const Vec2 point = route.PointAt(distance);
  if (local) {
    object->SetLocalPosition2D(point);
  } else {
    object->SetPosition2D(point);
  }
}

void PathMover::Turn(float seconds) {
  const std::optional<float> wanted = WantedAngle();
  if (!wanted) return;
  const float angle = local ? object->LocalAngle() : object->Angle();
  const float turn = DeltaAngle(angle, *wanted);
  // At 90 degrees a second a frame of 0.1 seconds turns by 9 at most. Without a turn speed, 180
  // covers half a circle either way.
  const float most = turnSpeed > 0 ? turnSpeed * seconds : 180;
  if (turn != 0) object->Rotate(std::clamp(turn, -most, most));
}

// No value means that the object keeps the angle it has.
std::optional<float> PathMover::WantedAngle() const {
  if (!IsMoving()) return uprightAtRest ? std::optional(0.f) : std::nullopt;
  if (facing == Facing::Waypoints) {
    const std::vector<Route::Stop>& stops = route.Stops();
    if (!path || nextStop == 0 || nextStop >= stops.size()) return std::nullopt;
    const Route::Stop& from = stops[nextStop - 1];
    const Route::Stop& to = stops[nextStop];
    const float start = path->AngleAt(from.waypoint);
    // Between stops at 2 and 6, with angles 0 and 90, a travelled distance of 3 is a quarter of
    // the way and gives 22.5.
    return start +
           DeltaAngle(start, path->AngleAt(to.waypoint)) * InverseLerp(from.distance, to.distance, travelled);
  }
  const Vec2 ahead = route.PointAt(travelled + lookAhead) - route.PointAt(travelled);
  if (ahead == Vec2(0)) return std::nullopt;
  return AngleOf(facing == Facing::Top ? ahead : -ahead);
}

void PathMover::Describe(Schema<PathMover>& s) {
  s.Base<Component>().Fields(FIELD(path), FIELD(onStart), FIELD(speed), FIELD(timed), FIELD(ease),
                             FIELD(loop), FIELD(moveToPath), FIELD(reverse), FIELD(startPoint), FIELD(local),
                             FIELD(shift), FIELD(facing), FIELD(lookAhead), FIELD(turnSpeed),
                             FIELD(uprightAtRest), FIELD(events));
  // A default argument counts only in a direct call, so Pause is offered twice, without and with
  // the seconds.
  s.Operations(OP(StartMove), OP(Stop), OP(Resume), OP(Reverse), OP(GoToWaypoint), OP(ResetToStart),
               OP_AS("Pause", [](PathMover& self) { self.Pause(); }),
               OP_AS("PauseFor", [](PathMover& self, float seconds) { self.Pause(seconds); }));
}
REGISTER_COMPONENT(PathMover);

}  // namespace engine
