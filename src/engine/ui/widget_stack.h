// The widgets that can be seen at this moment, in the order in which they are drawn, worked out without a
// renderer. It holds pointers: use it and drop it before the scene changes.
#pragma once

#include <span>
#include <vector>

#include "engine/base/math.h"

namespace engine {

class Control;
class Object;
class Widget;

// Whether an enabled component of the object has a pointer hook, as every control does.
bool WatchesPointer(const Object& object);

struct ShownWidget {
  Widget* widget = nullptr;
  Control* control = nullptr;  // the enabled one on its object
  Rect area;                   // on the screen, before clipping
  Rect clip;
  int panelDepth = 0;
  int panel = 0;
  int depth = 0;
  size_t treeOrder = 0;

  bool CatchesTouches() const;
  // With the room that a finger needs; clipped.
  Rect TouchArea() const;
};

class WidgetStack {
 public:
  WidgetStack();

  // Finds them again as they stand now, in the room of the last time.
  void Gather();

  std::span<const ShownWidget> BackToFront() const { return widgets; }
  // The one that a touch here would reach, or null.
  const ShownWidget* HitAt(Vec2 screenPoint) const;

 private:
  void Collect(const Object& object, ShownWidget inherited, float alpha);

  std::vector<ShownWidget> widgets;
  int panelCount = 0;
};

}  // namespace engine
