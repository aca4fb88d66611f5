#include "engine/collision/target_grid.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/random.h"

namespace engine {
namespace {

struct Field {
  const char* what;
  int targets;
  // Each target's width and height are drawn up to this.
  float largest;
  // How far the targets' corners spread from the origin.
  float spread;
  // A target as large as the whole field, among the others.
  bool withGiant = false;
};

TargetGrid::Sides Place(const Field& field, RandomStream& random) {
  TargetGrid::Sides sides;
  const auto add = [&](Rect bounds) {
    const std::array values{bounds.min.x, bounds.min.y, bounds.max.x, bounds.max.y};
    for (size_t side = 0; side < values.size(); ++side)
      sides[side].push_back(values[side]);
  };
  for (int i = 0; i < field.targets; ++i) {
    const Vec2 corner{random.Range(-field.spread, field.spread), random.Range(-field.spread, field.spread)};
    add({corner, corner + Vec2(random.Range(0.f, field.largest), random.Range(0.f, field.largest))});
  }
  if (field.withGiant) add({Vec2(-field.spread), Vec2(field.spread + field.largest)});
  return sides;
}

Rect AroundAll(const TargetGrid::Sides& sides) {
  return {{*std::ranges::min_element(sides[0]), *std::ranges::min_element(sides[1])},
          {*std::ranges::max_element(sides[2]), *std::ranges::max_element(sides[3])}};
}

std::vector<int> ReadEveryTarget(const TargetGrid::Sides& sides, const Rect& area) {
  std::vector<int> found;
  for (size_t i = 0; i < sides[0].size(); ++i) {
    const Rect target{{sides[0][i], sides[1][i]}, {sides[2][i], sides[3][i]}};
    if (target.Overlaps(area)) found.push_back(static_cast<int>(i));
  }
  return found;
}

// Bullets, large and small, anywhere on the screen and off it, against each kind of field: the grid finds
// exactly the targets that reading all of them finds, edges that only touch included.
TEST(TargetGridTest, FindsTheSameTargetsAsReadingEveryOne) {
  const Field fields[] = {
      {"a wave of enemies", 100, 0.6f, 3.5f},
      {"one boss", 1, 3, 2},
      {"a boss's parts and their giant hull", 40, 0.5f, 2, true},
      {"targets heaped on one point", 30, 0, 0},
      {"a row of targets of no height", 20, 0, 3},
      {"more targets than a grid is made for", 128, 1, 4},
  };
  RandomStream random(7);
  TargetGrid grid;
  for (const Field& field : fields) {
    SCOPED_TRACE(field.what);
    const TargetGrid::Sides sides = Place(field, random);
    grid.Build(sides, AroundAll(sides));
    for (int search = 0; search < 500; ++search) {
      const Vec2 corner{random.Range(-7.f, 7.f), random.Range(-7.f, 7.f)};
      const float size = search % 5 == 0 ? random.Range(0.f, 6.f) : random.Range(0.f, 0.2f);
      // Some areas share an edge with a target exactly.
      const Vec2 start = search % 7 == 0 ? Vec2(sides[2][search % sides[0].size()], corner.y) : corner;
      const Rect area{start, start + size};
      std::vector<int> found;
      grid.Collect(sides, area, found);
      std::ranges::sort(found);
      found.erase(std::ranges::unique(found).begin(), found.end());
      ASSERT_EQ(found, ReadEveryTarget(sides, area)) << "area " << area.min.x << " " << area.min.y;
    }
  }
}

}  // namespace
}  // namespace engine
