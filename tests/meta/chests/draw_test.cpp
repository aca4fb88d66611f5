/*
 * Two ways of drawing a row by its chance are checked by counting 20000 draws from a fixed seed,
 * so the shares come out the same on every run.
 */
#include "meta/rewards/draw.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace korvane {
namespace {

struct Row {
  float total_percent;
};

struct Rows {
  std::vector<Row> rows;
  int size() const { return static_cast<int>(rows.size()); }
  const Row& Get(int key) const { return rows.at(key - 1); }
};

int DrawFrom(const Rows& rows) {
  return Draw::ByRunningTotal(rows, &Row::total_percent);
}

TEST(DrawTest, ARunningTotalPicksTheFirstRowThatReachesTheDrawAndRowOneBeyondTheEnd) {
  const Rows open{{{0}, {40}, {40}, {90}}};  // Rows 1 and 3 can only be drawn at the very ends.
  std::array<int, 5> counts{};
  engine::Random::Seed(3);
  for (int draw = 0; draw < 20000; ++draw)
    ++counts.at(DrawFrom(open));
  // A draw of 65 passes 0, 40 and 40 and stops at 90, row 4, whose share is 90 - 40 = 50 in a
  // hundred.
  EXPECT_NEAR(counts[2] / 20000.f, 0.40f, 0.02f);
  EXPECT_NEAR(counts[4] / 20000.f, 0.50f, 0.02f);
  EXPECT_EQ(counts[3], 0);
  EXPECT_NEAR(counts[1] / 20000.f, 0.10f, 0.02f);  // Above 90, nothing reaches the draw.
}

TEST(DrawTest, WeightsAreFollowedAndASeedReplays) {
  const std::vector<float> weights = {10, 0, 30, -5, 60};
  std::array<int, 5> counts{};
  engine::Random::Seed(11);
  std::vector<int> first;
  for (int draw = 0; draw < 20000; ++draw) {
    first.push_back(Draw::ByWeight(weights));
    ++counts.at(first.back());
  }
  // A weight of zero or below is left out of the total too: 10 + 30 + 60 = 100, while counting the
  // -5 would lift the last share to 60 / 95, about 0.63.
  EXPECT_EQ(counts[1] + counts[3], 0);
  EXPECT_NEAR(counts[0] / 20000.f, 0.1f, 0.015f);
  EXPECT_NEAR(counts[4] / 20000.f, 0.6f, 0.015f);

  engine::Random::Seed(11);
  for (const int drawn : first)
    ASSERT_EQ(Draw::ByWeight(weights), drawn);
  EXPECT_EQ(Draw::ByWeight(std::vector<float>{0, 0}), -1);
}

}  // namespace
}  // namespace korvane
