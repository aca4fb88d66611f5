// The bounds of one layer's targets in a step, filed in a grid of cells over all of them, so that a search
// reads only the targets filed in the cells that its area covers. It finds the same targets as reading every
// one would: those whose bounds overlap the area.
#pragma once

#include <array>
#include <vector>

#include "engine/base/math.h"

namespace engine {

class TargetGrid {
 public:
  // The lowest x, lowest y, highest x and highest y of each target's bounds.
  using Sides = std::array<std::vector<float>, 4>;

  // `around` holds every target. Once warm, it allocates nothing.
  void Build(const Sides& sides, const Rect& around);
  // Adds the index of each target whose bounds overlap the area; one that lies in several of the cells
  // that the area covers is added once for each.
  void Collect(const Sides& sides, const Rect& area, std::vector<int>& found) const;

 private:
  struct Span {
    int first;
    int last;
  };

  Span CellsOf(float low, float high, int axis) const;
  int CellOf(float value, int axis) const;

  Vec2 origin{0};
  Vec2 cellsPerUnit{0};
  // Columns, then rows.
  std::array<int, 2> counts{1, 1};
  // The targets of cell c, row by row, are entries[starts[c]] up to entries[starts[c + 1]].
  std::vector<int> starts;
  std::vector<int> entries;
  std::vector<int> filled;
};

}  // namespace engine
