/*
 * Moves an object along a path of two unequal segments, 1 and 8 units long, to show that each
 * takes one second.
 */
#include "game/enemies/plm_spline_move.h"

#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using PlmSplineMoveTest = support::EngineTest;

TEST_F(PlmSplineMoveTest, TakesASecondForEachSegmentAndStops) {
  const Ref<Object> mover = Spawn(R"(
    children:
      Lane: {Path: {points: [[0, 0], [1, 0], [9, 0]], handles: [[0, 0], [0, 0], [0, 0]]}}
      Mover: {PlmSplineMove: {bezierPath: Lane}})")
                                ->Find("Mover");
  StepSeconds(1);
  EXPECT_NEAR(mover->Position().x, 1, 0.01);
  StepSeconds(3);
  EXPECT_NEAR(mover->Position().x, 9, 0.01);
  // Two seconds past the end, the index stays at the last segment's start.
  EXPECT_EQ(mover->GetComponent<PlmSplineMove>()->CurrentPoint(), 1);
}

}  // namespace
}  // namespace korvane
