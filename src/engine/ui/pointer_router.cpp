#include "engine/ui/pointer_router.h"

#include <map>

#include "engine/collision/collider.h"
#include "engine/collision/physics.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "engine/scene/run.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_input.h"
#include "engine/ui/widget.h"
#include "engine/ui/widget_stack.h"

namespace engine {
namespace {

// A finger that has moved less than this is still tapping.
constexpr float kDragThreshold = 14;
// A touch on a list that moves faster than this only stops it.
constexpr float kFlingSpeed = 300;

struct Press {
  Ref<Object> target;
  Vec2 start{0};
  bool mayClick = true;
  bool dragging = false;
};

std::map<int, Press> presses;
RUN_WIDE(presses);

// The widgets and colliders under a finger are found in lists kept from touch to touch, since a fight is
// played with a finger on the screen. Each is used only within the call that fills it.
Ref<Object> WidgetAt(Vec2 screenPoint) {
  static WidgetStack stack;
  stack.Gather();
  const ShownWidget* hit = stack.HitAt(screenPoint);
  return hit ? hit->widget->object : nullptr;
}

// Passes over those that nothing listens on, so that a bullet cannot shield what is under it.
Ref<Object> ColliderAt(Vec2 screenPoint) {
  static std::vector<Ref<Collider>> found;
  const Ref<Camera> camera = Camera::Main();
  const Vec2 point = camera ? camera->ScreenToWorld(screenPoint) : screenPoint * view::kUnitsPerPixel;
  Physics::OverlapCircle(point, 0, LayerMask::All(), found);
  const auto listened = std::ranges::find_if(
      found, [](const Ref<Collider>& collider) { return WatchesPointer(*collider->object); });
  const Ref<Object> target = listened == found.end() ? nullptr : (*listened)->object;
  // Holding no handles past the call.
  found.clear();
  return target;
}

bool IsRefusing(const Object& object) {
  const Ref<Control> control = object.GetComponent<Control>();
  return control && !control->IsInteractable();
}

using Hook = void (Component::*)(const Pointer&);

void Send(const Press& press, const Touch& touch, Hook hook) {
  if (!press.target) return;
  // A button that was disabled while it was held must still come back up.
  if (IsRefusing(*press.target) && hook != &Component::OnPointerUp) return;
  const Pointer pointer{touch.fingerId, touch.position, touch.delta, press.start};
  press.target->Notify([&](Component& component) {
    if (component.IsActiveAndEnabled()) (component.*hook)(pointer);
  });
}

// From the nearest outwards.
std::vector<Ref<ScrollView>> ScrollViewsAround(Ref<Object> object) {
  std::vector<Ref<ScrollView>> views;
  for (; object; object = object->Parent()) {
    const Ref<ScrollView> view = object->GetComponent<ScrollView>();
    if (view && view->IsActiveAndEnabled() && view->IsInteractable()) views.push_back(view);
  }
  return views;
}

bool IsHeld(Ref<Object> object) {
  return std::ranges::any_of(presses, [&](const auto& entry) { return entry.second.target == object; });
}

void Begin(const Touch& touch) {
  Press press{.target = WidgetAt(touch.position), .start = touch.position};
  if (!press.target) press.target = ColliderAt(touch.position);
  if (const Ref<TextInput> field = TextInput::Focused(); field && field->object != press.target)
    field->Unfocus();

  // Two fingers on one button would buy twice.
  if (IsHeld(press.target)) press.target = nullptr;
  for (const Ref<ScrollView>& view : ScrollViewsAround(press.target)) {
    if (std::abs(view->Momentum()) > kFlingSpeed) press.mayClick = false;
    view->Hold();
  }
  presses[touch.fingerId] = press;
  Send(press, touch, &Component::OnPointerDown);
}

Ref<ScrollView> ViewToTakeOver(Ref<Object> target, Vec2 travel) {
  const Ref<Control> control = target->GetComponent<Control>();
  if (control && control->KeepsDrags()) return nullptr;
  const std::vector<Ref<ScrollView>> views = ScrollViewsAround(target);
  const bool sideways = std::abs(travel.x) > std::abs(travel.y);
  for (const Ref<ScrollView>& view : views) {
    if (view->IsHorizontal() == sideways) return view;
  }
  return views.empty() ? nullptr : views.front();
}

void Drag(Press& press, const Touch& touch) {
  const Vec2 travel = touch.position - press.start;
  if (!press.dragging && glm::length(travel) > kDragThreshold) {
    press.dragging = true;
    if (const Ref<ScrollView> view = ViewToTakeOver(press.target, travel)) {
      Send(press, touch, &Component::OnPointerUp);
      press.target = view->object;
      press.mayClick = false;
    }
  }
  if (press.dragging || !press.target->GetComponent<ScrollView>())
    Send(press, touch, &Component::OnPointerDrag);
}

void Continue(Press& press, const Touch& touch) {
  if (press.target && touch.delta != Vec2{0}) Drag(press, touch);
  if (!touch.IsLifted()) return;

  // A finger that has slid off, or a button that has been covered meanwhile, does not click.
  const bool clicks = press.mayClick && touch.phase == TouchPhase::Ended &&
                      PointerRouter::TargetAt(touch.position) == press.target;
  Send(press, touch, &Component::OnPointerUp);
  if (clicks) Send(press, touch, &Component::OnPointerClick);
}

void TurnWheel(const WheelTurn& turn) {
  const std::vector<Ref<ScrollView>> views = ScrollViewsAround(WidgetAt(turn.position));
  if (!views.empty()) views.front()->TurnWheel(turn.notches);
}

}  // namespace

ON_PHASE(Input) {
  std::erase_if(presses, [](const auto& entry) { return !Input::FindTouch(entry.first); });
  for (const Touch& touch : Input::Touches()) {
    if (touch.phase == TouchPhase::Began) {
      presses.erase(touch.fingerId);
      Begin(touch);
    } else if (presses.contains(touch.fingerId)) {
      Continue(presses[touch.fingerId], touch);
    }
  }
  if (Input::Wheel().notches != 0) TurnWheel(Input::Wheel());
}

bool PointerRouter::IsOverUi(Vec2 screenPoint) {
  return static_cast<bool>(WidgetAt(screenPoint));
}

Ref<Object> PointerRouter::TargetAt(Vec2 screenPoint) {
  const Ref<Object> widget = WidgetAt(screenPoint);
  return widget ? widget : ColliderAt(screenPoint);
}

}  // namespace engine
