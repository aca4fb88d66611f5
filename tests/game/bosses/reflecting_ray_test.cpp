/*
 * Traces a beam from the origin between two walls and checks the corners, the last bounce and the
 * target that come back, with each change to the scene stepped once before the next trace.
 */
#include "game/bosses/weapons/reflecting_ray.h"

#include "tests/support/engine_test.h"

namespace korvane {
namespace {

class ReflectingRayTest : public support::EngineTest {
 protected:
  ReflectingRayTest() {
    // Each wall is 0.2 wide about x = ±3.1, so its inner face stands at x = ±3, where the corners
    // are expected.
    Spawn("{layer: Wall, position: [3.1, 0], BoxCollider: {size: [0.2, 20]}}");
    Spawn("{layer: Wall, position: [-3.1, 0], BoxCollider: {size: [0.2, 20]}}");
    Step();
  }

  static RayTrace Trace(Vec2 direction, int reflections = 2) {
    return TraceReflectingRay({0, 0}, direction, reflections, LayerMask::Of({"Player"}),
                              LayerMask::Of({"Wall"}));
  }
};

TEST_F(ReflectingRayTest, BouncesOffTheWallsUpToItsPassesAndStopsAtATarget) {
  RayTrace trace = Trace({1, -1});
  EXPECT_EQ(trace.points, (std::vector<Vec2>{{0, 0}, {3, -3}, {-3, -8.99f}}))
      << "one corner for each bounce, drawn to the hundredth";
  EXPECT_FALSE(trace.target);
  ASSERT_TRUE(trace.lastBounce);
  EXPECT_NEAR(trace.lastBounce->x, -3, 1e-4);

  EXPECT_EQ(Trace({0, -1}).points.size(), 1u) << "a beam that meets nothing has its start only";

  // A ship behind the first bounce is met there; one behind the wall is met through it.
  const Ref<Object> ship =
      Spawn("{layer: Player, tag: player, position: [1.5, -4.5], CircleCollider: {radius: 0.3}}");
  Step();
  trace = Trace({1, -1});
  ASSERT_TRUE(trace.target);
  EXPECT_EQ(trace.points.size(), 3u);
  // Still on the first leg's line y = -x, but beyond the face at x = 3, so the trace holds only
  // the start and the hit.
  ship->SetPosition2D({5, -5});
  Step();
  trace = Trace({1, -1});
  ASSERT_TRUE(trace.target);
  EXPECT_EQ(trace.points.size(), 2u) << "the target's cast ignores the walls";
}

}  // namespace
}  // namespace korvane
