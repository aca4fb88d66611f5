/*
 * Flies an object along a path and checks where it is and which waypoints it has raised. The
 * fixture spawns mover and path separately, joins them, and lets each waypoint append its index to
 * a string, so "012" means three waypoints raised once each, in that order.
 */
#include "engine/path/path_mover.h"

#include <fmt/core.h>

#include "tests/support/engine_test.h"

namespace engine {
namespace {

constexpr std::string_view kCorner = "{points: [[0, 0], [1, 0], [1, 1]], straight: true}";

class PathMoverTest : public support::EngineTest {
 protected:
  void Start(std::string_view moverFields, std::string_view path = kCorner) {
    mover = Spawn(fmt::format("PathMover: {}", moverFields))->GetComponent<PathMover>();
    mover->SetPath(Spawn(fmt::format("Path: {}", path))->GetComponent<Path>());
    visited.clear();
    // Handlers are added once the path is set, one for each of its waypoints.
    for (int i = 0; i < mover->WaypointCount(); ++i)
      mover->AtWaypoint(i).Add(kNoOwner, [this, i] { visited += std::to_string(i); });
  }

  float DistanceTo(Vec2 point) const { return glm::distance(mover->object->Position2D(), point); }

  Ref<PathMover> mover;
  std::string visited;
};

TEST_F(PathMoverTest, RaisesEachWaypointOncePerVisit) {
  // The corner path is 2 long, so 4.5 s at speed 1 covers two passes and a bit: Repeat raises 0
  // again as soon as 2 is reached, giving "0120120". With timed, speed is the seconds for the
  // whole path: 8 s puts waypoint 1 at 4 s.
  const std::pair<const char*, const char*> cases[] = {
      {"{speed: 1}", "012"},
      {"{speed: 500}", "012"},
      {"{speed: 1, reverse: true}", "210"},
      {"{speed: 1, startPoint: 1}", "12"},
      {"{speed: 1, loop: Repeat}", "0120120"},
      {"{speed: 1, loop: PingPong}", "01210"},
      {"{speed: 8, timed: true}", "01"},
  };
  for (const auto& [fields, expected] : cases) {
    Start(fields);
    StepSeconds(4.5f);
    EXPECT_EQ(visited, expected) << fields;
    mover->Stop();
  }
}

TEST_F(PathMoverTest, AShuffledPassRaisesItsLastWaypointOnlyWhenTheNextPassBeginsThere) {
  Start("{speed: 1, loop: Random}", "{points: [[0, 0], [1, 0]], straight: true}");
  StepSeconds(2.5f);
  // A waypoint raised at both the end of one pass and the start of the next would show as a
  // doubled digit.
  EXPECT_EQ(visited, "010");
}

TEST_F(PathMoverTest, APauseFromAnEventLeavesItExactlyOnTheWaypoint) {
  Start("{speed: 7}");
  mover->AtWaypoint(1).Add(kNoOwner, [this] { mover->Pause(1); });
  StepSeconds(1);
  // A frame covers 7/60, which does not divide 1 evenly, so the mover must cut that frame's move
  // short to stop with no error at all.
  EXPECT_EQ(DistanceTo({1, 0}), 0);
  StepSeconds(0.5f);
  EXPECT_EQ(visited, "012");
}

TEST_F(PathMoverTest, FliesToThePathFirstAndTurnsBackWhereItIs) {
  Start("{speed: 1, moveToPath: true, facing: Top}", "{points: [[-2, 0], [-2, 4]], mirror: true}");
  StepSeconds(1);
  EXPECT_LT(DistanceTo({1, 0}), 0.02);
  EXPECT_NEAR(mover->object->Angle(), 270, 0.1);
  EXPECT_EQ(visited, "");
  // Mirroring puts the path's start at (2, 0). One of these seconds finishes the approach and two
  // climb to (2, 2), so a second of flying back ends at (2, 1).
  StepSeconds(3);
  mover->Reverse();
  StepSeconds(1);
  EXPECT_LT(DistanceTo({2, 1}), 0.05);
  EXPECT_EQ(visited, "0");
}

TEST_F(PathMoverTest, AClosedRingIsRoundAndFlownAtAnEvenSpeed) {
  Start("{speed: 3, loop: Repeat}", "{places: {shape: Ring, count: 8, gap: 2}, closed: true}");
  for (int frame = 0; frame < 240; ++frame) {
    const Vec2 before = mover->object->Position2D();
    Step();
    ASSERT_NEAR(DistanceTo({0, 0}), 2, 0.02);
    ASSERT_NEAR(DistanceTo(before), 0.05, 0.002);
  }
  StepSeconds(1);
  // In 5 s it flies 15 of a round of about 12.57: eight waypoints, then 0 and 1 again.
  EXPECT_EQ(visited, "0123456701");
}

TEST_F(PathMoverTest, HandlesBendABezierPath) {
  Start("{speed: 1, timed: true}", "{points: [[0, 0], [4, 0]], handles: [[0, 4], [0, -4]]}");
  StepSeconds(0.5f);
  // The second handle acts mirrored on the way in, so the control points are (0, 4) and (4, 4) and
  // the middle is (2, 3).
  EXPECT_LT(DistanceTo({2, 3}), 0.01);
}

}  // namespace
}  // namespace engine
