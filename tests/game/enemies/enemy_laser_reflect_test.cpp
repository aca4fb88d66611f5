#include "game/enemies/lasers/enemy_laser_reflect.h"

#include <gtest/gtest.h>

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
  for (const auto& [direction, corners] : cases)
    EXPECT_EQ(TraceReflections({0, 0}, direction, area, 3), corners);
}

}  // namespace
}  // namespace korvane
