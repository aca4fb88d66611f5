// Groups the widgets below it: it fades them together, may clip them to a rectangle and, given a depth,
// sorts them as one sheet among the other panels.
#pragma once

#include <optional>

#include "engine/render/drawable.h"

namespace engine {

class Widget;

class Panel : public DrawGroup {
 public:
  static void Describe(Schema<Panel>& s);

  // In the object's own units.
  Rect ClipArea() const;
  // Whether any of the widget lies inside the clip area.
  bool Shows(const Widget& widget) const;

  void Enclose(DrawList& list) override;

  // Counted from the panel above; ties go by tree order. Without one the widgets stay in that panel's sheet.
  std::optional<int> depth;
  float alpha = 1;
  bool clip = false;
  // Of the clip area. Without one it is that of the widget on the same object.
  Vec2 size{0};
  Vec2 clipOffset{0};
};

}  // namespace engine
