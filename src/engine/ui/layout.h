// Components that place their active children in rows and columns, and do so again whenever one comes,
// goes or changes its size. In between, the children may be moved freely.
#pragma once

#include <vector>

#include "engine/ui/widget.h"

namespace engine {

class Layout : public Component {
 public:
  static void Describe(Schema<Layout>& s);

  // Places the children now, changed or not.
  void Reposition();
  // Places them if they have changed.
  void Refresh();

  void OnLateFrame() override;

  // Children in a row; 0 puts them all in one.
  int columns = 0;

 protected:
  // The room that a child takes around its own position.
  virtual Rect RoomFor(const Object& child) const = 0;

 private:
  struct Cell {
    Ref<Object> child;
    Rect room;

    bool operator==(const Cell&) const = default;
  };

  void Arrange() const;

  Vec2 gap{0};
  // The point of the whole block that lies on this object.
  Pivot pivot = Pivot::Center;
  // Where a child lies in a larger cell, and a short last row in the block. Without one, at the pivot.
  std::optional<Pivot> align;
  std::vector<Cell> cells;
};

// Each column is as wide, and each row as high, as its largest child. A child's scale is not counted, so
// it can pop in without moving the others.
class Table : public Layout {
 protected:
  Rect RoomFor(const Object& child) const override;
};

// Every cell has the same size, and its child's position is its centre.
class Grid : public Layout {
 public:
  static void Describe(Schema<Grid>& s);

  Vec2 cell{128};

 protected:
  Rect RoomFor(const Object& child) const override;
};

}  // namespace engine
