/*
 * Works out which widgets can be seen, sorts them from back to front and finds the one that a
 * touch reaches. Gather walks the scene from its roots through Collect, which hands panel, clip,
 * depth and alpha down by value, so that a branch does not alter its siblings. HitAt then reads
 * the sorted list from its end, which is the front.
 */
#include "engine/ui/widget_stack.h"

#include <algorithm>
#include <tuple>

#include "engine/content/scenes.h"
#include "engine/scene/class_info.h"
#include "engine/ui/control.h"
#include "engine/ui/geometry.h"
#include "engine/ui/panel.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

constexpr float kLeastVisibleAlpha = 0.01f;

template <class T>
T* Enabled(const Object& object) {
  for (const auto& component : object.ComponentList()) {
    T* found = dynamic_cast<T*>(component.get());
    if (found && found->IsEnabled()) return found;
  }
  return nullptr;
}

// A touch on one button's art belongs to it, even inside the room kept around a small neighbour.
bool IsNeighbour(const ShownWidget& hit, const ShownWidget& nearby) {
  // A small button lying on a larger one keeps its room, as its centre is inside the larger one's
  // art.
  return hit.control && hit.control->WantsFingerRoom() && hit.panel == nearby.panel &&
         !hit.area.Contains(nearby.area.Centre());
}

}  // namespace

bool WatchesPointer(const Object& object) {
  return std::ranges::any_of(object.ComponentList(), [](const auto& component) {
    return component->IsActiveAndEnabled() && component->Class().watchesPointer;
  });
}

bool ShownWidget::CatchesTouches() const {
  return widget->touchable || WatchesPointer(*widget->object);
}

Rect ShownWidget::TouchArea() const {
  // With a least side of 80, a button drawn from 100 to 140 takes touches from 80 to 160; the zero
  // leaves the others at their drawn size.
  const Vec2 least{control && control->WantsFingerRoom() ? Control::kLeastTouchSide : 0};
  return Rect::Around(area.Centre(), glm::max(area.Size(), least)).Intersection(clip);
}

WidgetStack::WidgetStack() {
  Gather();
}

void WidgetStack::Gather() {
  widgets.clear();
  panelCount = 0;
  for (const Object* root : Scenes::Roots())
    Collect(*root, {.area = {}, .clip = kScreenArea}, 1);
  // The panel's number keeps two panels of equal depth from mixing their widgets, and the tree
  // order settles the ties that an unstable sort would leave open.
  std::ranges::sort(widgets, {}, [](const ShownWidget& shown) {
    return std::tuple(shown.panelDepth, shown.panel, shown.depth, shown.treeOrder);
  });
}

void WidgetStack::Collect(const Object& object, ShownWidget inherited, float alpha) {
  if (!object.IsActiveInScene()) return;
  if (const Panel* panel = Enabled<Panel>(object)) {
    alpha *= panel->alpha;
    if (panel->clip) inherited.clip = inherited.clip.Intersection(ToScreen(object, panel->ClipArea()));
    // A nested panel without a depth joins the panel above it. One with a depth adds it, so 5
    // inside 10 sorts at 15, and its widgets count from zero again.
    if (panel->depth || inherited.panel == 0) {
      inherited.panelDepth += panel->depth.value_or(0);
      inherited.panel = ++panelCount;
      inherited.depth = 0;
    }
  }

  if (Widget* widget = Enabled<Widget>(object)) {
    alpha *= widget->Alpha();
    inherited.depth += widget->depth;
    ShownWidget shown = inherited;
    shown.widget = widget;
    shown.treeOrder = widgets.size();
    shown.control = Enabled<Control>(object);
    shown.area = widget->ScreenArea();
    // A widget outside the clip is left out, but its children are still walked, as they may lie
    // inside.
    if (alpha >= kLeastVisibleAlpha && !shown.area.Intersection(shown.clip).IsEmpty())
      widgets.push_back(shown);
  }

  if (alpha < kLeastVisibleAlpha) return;
  for (const Object* child : object.ChildList())
    Collect(*child, inherited, alpha);
}

const ShownWidget* WidgetStack::HitAt(Vec2 screenPoint) const {
  const ShownWidget* nearby = nullptr;
  for (auto shown = widgets.rbegin(); shown != widgets.rend(); ++shown) {
    if (!shown->CatchesTouches() || !shown->TouchArea().Contains(screenPoint)) continue;
    // A button in front that was touched only in its added room wins over the art behind it,
    // unless IsNeighbour gives that art the touch.
    if (shown->area.Contains(screenPoint)) return !nearby || IsNeighbour(*shown, *nearby) ? &*shown : nearby;
    if (!nearby) nearby = &*shown;
  }
  return nearby;
}

}  // namespace engine
