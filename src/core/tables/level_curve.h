// A number that depends on a level, given by a few points: {0: 30, 30: 66, 240: 750}.
#pragma once

#include <map>

#include "engine/base/value.h"

namespace korvane {

class LevelCurve {
 public:
  // Throws ContentError unless there is at least one point.
  explicit LevelCurve(const engine::Value& points);

  // Straight between the points, and level beyond the first and the last.
  double Line(int level) const;
  // Each point's value holds until the next.
  double Step(int level) const;
  int FirstLevel() const { return points.begin()->first; }

 private:
  std::map<int, double> points;
};

}  // namespace korvane
