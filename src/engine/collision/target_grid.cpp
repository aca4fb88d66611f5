#include "engine/collision/target_grid.h"

#include <cmath>

namespace engine {

void TargetGrid::Build(const Sides& sides, const Rect& around) {
  const size_t count = sides[0].size();
  // About one cell for each target, which leaves a few targets in each cell.
  const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
  origin = around.min;
  const Vec2 extent = around.Size();
  for (int axis = 0; axis < 2; ++axis) {
    counts[axis] = extent[axis] > 0 ? side : 1;
    cellsPerUnit[axis] = extent[axis] > 0 ? counts[axis] / extent[axis] : 0;
  }

  // Counted first, then filed, so that each cell's targets lie together.
  starts.assign(counts[0] * counts[1] + 1, 0);
  const auto visitCells = [&](size_t target, auto&& visit) {
    const Span columns = CellsOf(sides[0][target], sides[2][target], 0);
    const Span rows = CellsOf(sides[1][target], sides[3][target], 1);
    for (int row = rows.first; row <= rows.last; ++row) {
      for (int column = columns.first; column <= columns.last; ++column)
        visit(row * counts[0] + column);
    }
  };
  for (size_t target = 0; target < count; ++target)
    visitCells(target, [&](int cell) { ++starts[cell + 1]; });
  for (size_t cell = 1; cell < starts.size(); ++cell)
    starts[cell] += starts[cell - 1];
  entries.resize(starts.back());
  filled.assign(starts.begin(), starts.end() - 1);
  for (size_t target = 0; target < count; ++target)
    visitCells(target, [&](int cell) { entries[filled[cell]++] = static_cast<int>(target); });
}

void TargetGrid::Collect(const Sides& sides, const Rect& area, std::vector<int>& found) const {
  const auto& [lowX, lowY, highX, highY] = sides;
  const Span columns = CellsOf(area.min.x, area.max.x, 0);
  const Span rows = CellsOf(area.min.y, area.max.y, 1);
  for (int row = rows.first; row <= rows.last; ++row) {
    for (int column = columns.first; column <= columns.last; ++column) {
      const int cell = row * counts[0] + column;
      for (int at = starts[cell]; at < starts[cell + 1]; ++at) {
        const int i = entries[at];
        if (lowX[i] <= area.max.x && highX[i] >= area.min.x && lowY[i] <= area.max.y &&
            highY[i] >= area.min.y)
          found.push_back(i);
      }
    }
  }
}

// A target and an area that overlap share at least one cell, since a higher side never falls in a lower cell.
TargetGrid::Span TargetGrid::CellsOf(float low, float high, int axis) const {
  return {CellOf(low, axis), CellOf(high, axis)};
}

int TargetGrid::CellOf(float value, int axis) const {
  const float at = (value - origin[axis]) * cellsPerUnit[axis];
  // Also where the value lies outside the grid, or is not a number.
  if (!(at > 0)) return 0;
  return at < counts[axis] ? static_cast<int>(at) : counts[axis] - 1;
}

}  // namespace engine
