// A set of places, described by its shape: where a squad starts, or where it comes to rest.
//
//   {shape: Grid, count: 12, columns: 6, gap: [1.1, 1], at: [0, 4]}
#pragma once

#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/math.h"

namespace engine {

template <class T>
class Schema;

struct Formation {
  // A Grid fills its rows from the top, and a Snake does so turning at each row's end. A Vee points down
  // and a Slant descends to the right. `gap` is the radii of a Ring and of an Arc, which hangs like a bowl.
  NESTED_ENUM(Shape, Row, Column, Grid, Snake, Vee, Slant, Ring, Arc);

  std::vector<Vec2> Places() const;
  Vec2 Place(int index) const;
  static void Describe(Schema<Formation>& s);

  Shape shape = Shape::Row;
  int count = 0;
  Vec2 gap{1};
  Vec2 at{0};
  int columns = 1;
};

}  // namespace engine
