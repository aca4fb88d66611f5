/*
 * Builds a curve from keyed points and reads it by level. The map keeps the points sorted, so both
 * reads find a level's neighbours with upper_bound.
 */
#include "core/tables/level_curve.h"

#include <cmath>

#include "engine/base/number_text.h"

namespace korvane {

LevelCurve::LevelCurve(const engine::Value& written) {
  for (const auto& [key, value] : written.Members()) {
    const std::optional<int> level = engine::ParseInt(key);
    if (!level) throw engine::ContentError(value, "a curve's points are keyed by whole numbers");
    points[*level] = value.AsNumber();
  }
  // Step and FirstLevel dereference the first point unchecked and rely on this.
  if (points.empty()) throw engine::ContentError(written, "a curve needs a point");
}

double LevelCurve::Line(int level) const {
  const auto next = points.upper_bound(level);
  if (next == points.begin() || next == points.end()) return Step(level);
  const auto [startLevel, start] = *std::prev(next);
  // With points 0: 30 and 30: 66, level 10 gives 30 + 36 * 10 / 30 = 42. The cast prevents integer
  // division, which would give 0 here.
  return std::lerp(start, next->second, static_cast<double>(level - startLevel) / (next->first - startLevel));
}

double LevelCurve::Step(int level) const {
  const auto next = points.upper_bound(level);
  // A level below the first point takes that point's value.
  return (next == points.begin() ? next : std::prev(next))->second;
}

}  // namespace korvane
