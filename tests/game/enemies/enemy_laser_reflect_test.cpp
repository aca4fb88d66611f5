/*
 * Checks the bounce geometry alone through TraceReflections, then a spawned beam, whose first
 * segment must stop at a ship while it warns and while it fades.
 */
#include "game/enemies/lasers/enemy_laser_reflect.h"

#include <gtest/gtest.h>

#include "engine/render/laser.h"
#include "game/enemies/lasers/enemy_beam.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

TEST(ReflectingBeam, BouncesOffTheSidesUntilAnEdgeOrItsLastSegment) {
  const Rect area{{-2, -5}, {2, 5}};
  const struct {
    Vec2 direction;
    std::vector<Vec2> corners;
  } cases[] = {
      {{0, -1}, {{0, 0}, {0, -5}}},
      {{1, -1}, {{0, 0}, {2, -2}, {-1, -5}}},
      {{-1, 0}, {{0, 0}, {-2, 0}, {2, 0}, {-2, 0}}},
  };
  // Direction (1, -1) meets the side x = 2 at (2, -2), turns to (-1, -1) and ends on the bottom
  // edge at x = -1. The level beam meets only sides, so the limit of 3 segments ends it.
  for (const auto& [direction, corners] : cases)
    EXPECT_EQ(TraceReflections({0, 0}, direction, area, 3), corners);
}

class ReflectingBeamTest : public support::EngineTest {};

// The warning shows the way that the beam will burn, and the beam narrows away along it.
TEST_F(ReflectingBeamTest, EndsAtTheShipThatItMeetsInEachPhase) {
  const Ref<Object> beam = Spawn("extends: enemies/lasers/reflecting_beam");
  Spawn("{layer: Player, tag: player, position: [0, -2], CircleCollider: {radius: 0.5}}");
  const Ref<EnemyLaserReflect> reflect = beam->GetComponent<EnemyLaserReflect>();
  const Ref<Laser> first = beam->Find("lines")->GetComponentInChildren<EnemyBeam>()->laser;
  const auto reach = [&] { return first->length; };
  // At 270 degrees the beam points down, and the ship's circle starts at y = -2 + 0.5, hence the
  // length of 1.5.
  reflect->Show(270);
  Step();
  EXPECT_NEAR(reach(), 1.5f, 0.01f) << "warning";
  StepSeconds(1.2f);
  ASSERT_TRUE(reflect->IsShowLaser());
  reflect->Hide();
  Step();
  EXPECT_NEAR(reach(), 1.5f, 0.01f) << "fading";
}

}  // namespace
}  // namespace korvane
