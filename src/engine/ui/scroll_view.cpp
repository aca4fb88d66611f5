/*
 * Scrolls a content object along one axis by setting its local position, within limits measured
 * afresh from the layout. A drag moves the content at once and adds up its distance. The late
 * frame turns that distance into a speed or, when no drag is going on, holds a pinned end or lets
 * the content coast, spring and snap. Setters call Stop first, which drops pin, spring and speed,
 * and then apply their own. Moves go through MoveTo, which raises onMove, and the late frame also
 * updates the bar and raises onStop once motion ends.
 */
#include "engine/ui/scroll_view.h"

#include "engine/content/schema.h"
#include "engine/input/pointer.h"
#include "engine/ui/geometry.h"
#include "engine/ui/slider.h"

namespace engine {
namespace {

// Shares for one frame.
constexpr float kSpeedKept = 0.95f;
constexpr float kSpeedKeptPastEnd = 0.6f;
constexpr float kSpringPull = 0.2f;
constexpr float kFingerSpeedWeight = 0.4f;

constexpr float kDragPastEnd = 0.4f;
constexpr float kRestingSpeed = 12;
// Pixels. Each frame covers only a share of what is left, so without this the content would creep
// towards its target and hardly ever come to rest.
constexpr float kRestingDistance = 0.3f;
constexpr float kWheelStep = 120;
// How far ahead a fling looks for the child to rest on.
constexpr float kSnapLeadSeconds = 0.15f;

}  // namespace

void ScrollView::Describe(Schema<ScrollView>& s) {
  s.Base<Control>().Fields(FIELD(content).Required(), FIELD(bar), FIELD(horizontal), FIELD(padding),
                           FIELD(snap), FIELD(onMove), FIELD(onStop));
  s.Operations(OP(ResetPosition), OP(ScrollToEnd), OP(SetDragAmount));
}
REGISTER_COMPONENT(ScrollView);

Rect ScrollView::View() const {
  return OwnArea(*object).value_or(kScreenArea);
}

float ScrollView::ViewLength() const {
  return std::abs(Along(View().Size()));
}

// Content of 1000 in a view of 400 with a padding of 8 can travel 1000 + 16 - 400 = 616. Content
// that fits has a length of 0, and so one valid position.
ScrollView::Range ScrollView::Measure() const {
  const std::optional<Rect> own = ContentArea(*content);
  if (!own) return {Position(), 0};
  if (snap && CenteredChild()) {
    // The infinities pick the outermost active children, whatever their order in the list. The
    // check above makes sure that there is one.
    const float first = PositionCentering(*ChildCenteredAt(-INFINITY));
    return {first, PositionCentering(*ChildCenteredAt(INFINITY)) - first};
  }
  const Vec2 scale = content->LocalScale();
  const Vec2 topLeft{0, 1};
  const float start = Along(PointIn(View(), topLeft) - PointIn(*own, topLeft) * scale) - padding;
  return {start, std::max(0.f, std::abs(Along(own->Size() * scale)) + 2 * padding - ViewLength())};
}

float ScrollView::Offset() const {
  return Position() - Measure().start;
}

float ScrollView::MaxOffset() const {
  return Measure().length;
}

float ScrollView::DragAmount() const {
  const Range range = Measure();
  return range.length > 0 ? Clamp01((Position() - range.start) / range.length) : 0;
}

Rect ScrollView::VisibleContent() const {
  const Rect view = View();
  const Vec2 origin = content->LocalPosition2D();
  const Vec2 scale = content->LocalScale();
  return {(view.min - origin) / scale, (view.max - origin) / scale};
}

void ScrollView::SetDragAmount(float amount) {
  amount = std::isnan(amount) ? 0 : Clamp01(amount);
  // Must come before the pin is set, as it clears the pin.
  Stop();
  if (amount == 0 || amount == 1) pinnedAmount = amount;
  const Range range = Measure();
  MoveTo(range.start + range.length * amount);
}

void ScrollView::SetOffset(float offset) {
  Stop();
  const Range range = Measure();
  MoveTo(range.Clamp(range.start + offset));
}

void ScrollView::SpringTo(float offset) {
  Stop();
  springTarget = Measure().start + offset;
}

float ScrollView::PositionCentering(const Object& item) const {
  const Vec2 inContent = ToAncestor(item, Rect{}, *content).min * Vec2(content->LocalScale());
  return Along(View().Centre() - inContent);
}

Ref<Object> ScrollView::CenteredChild() const {
  return ChildCenteredAt(Position());
}

// Compares the position with the halfway point between two children and not with their distances,
// which would all be equal at an infinite position. With children centred at 0 and 100, position
// 60 lies past 50 and gives the second. Null if no child is active.
Ref<Object> ScrollView::ChildCenteredAt(float position) const {
  Object* best = nullptr;
  float bestPosition = 0;
  for (Object* child : content->ChildList()) {
    if (!child->IsActiveSelf()) continue;
    const float centering = PositionCentering(*child);
    const float halfway = (centering + bestPosition) / 2;
    if (best && (centering > bestPosition ? position <= halfway : position >= halfway)) continue;
    best = child;
    bestPosition = centering;
  }
  return best;
}

void ScrollView::Shift(float distance) {
  // The target is a position, not an offset: left alone, it would pull the content back by the
  // distance just shifted.
  if (springTarget) *springTarget += distance;
  MoveTo(Position() + distance);
}

void ScrollView::Hold() {
  if (velocity != 0) Stop();
}

void ScrollView::TurnWheel(float notches) {
  const Range range = Measure();
  // Counts from the pending target, so that quick notches add up: two towards the end aim at 120
  // and then at 240. Read before SpringTo, whose Stop clears the target.
  const float from = range.Clamp(springTarget.value_or(Position()));
  const float step = snap ? range.length / std::max(1, content->ChildCount() - 1) : kWheelStep;
  SpringTo(from - range.start - notches * step);
}

void ScrollView::Stop() {
  pinnedAmount.reset();
  springTarget.reset();
  velocity = 0;
}

void ScrollView::MoveTo(float position) {
  // The late frame calls this even at rest, so an unchanged position must raise nothing.
  if (position == Position()) return;
  const Vec2 place = content->LocalPosition2D();
  content->SetLocalPosition2D(horizontal ? Vec2{-position, place.y} : Vec2{place.x, position});
  onMove.Raise();
}

void ScrollView::OnCreated() {
  // Follow moves the thumb without raising onChange, so the late frame's update of the bar does
  // not come back here.
  if (bar) bar->onChange.Add(this, [this] { SetDragAmount(bar->Value()); });
}

void ScrollView::OnDisabled() {
  dragging = false;
  velocity = 0;
}

void ScrollView::OnPointerDrag(const Pointer& pointer) {
  if (!std::exchange(dragging, true)) Stop();
  const float distance =
      Along(FromScreen(*object, pointer.position) - FromScreen(*object, pointer.position - pointer.delta));
  const float wanted = Position() + distance;
  const bool pastEnd = Measure().Clamp(wanted) != wanted;
  // Keeps the finger's full distance, although the content moves by only 0.4 of it past an end.
  draggedThisFrame += distance;
  MoveTo(pastEnd ? Position() + distance * kDragPastEnd : wanted);
}

void ScrollView::OnPointerUp(const Pointer&) {
  dragging = false;
}

void ScrollView::OnLateFrame() {
  const Range range = Measure();
  const float dragged = std::exchange(draggedThisFrame, 0);
  // The second test catches a drag that was released within the same frame, whose speed would
  // otherwise be lost.
  if (dragging || dragged != 0) {
    // Smooths the finger's speed: at a steady 600 it reads 240 after one frame and 384 after two.
    // A finger that rests lets it sink again.
    velocity = Lerp(velocity, dragged / Time::kRealDelta, kFingerSpeedWeight);
  } else if (pinnedAmount) {
    // Worked out anew from this frame's range, which is what keeps the view at its end while the
    // content grows.
    MoveTo(range.start + range.length * *pinnedAmount);
  } else {
    Coast(range);
  }

  if (bar) bar->Follow(DragAmount(), ViewLength() / (ViewLength() + range.length));
  const bool moving = dragging || velocity != 0 || springTarget;
  if (std::exchange(wasMoving, moving) && !moving) onStop.Raise();
}

void ScrollView::Coast(const Range& range) {
  if (snap && !springTarget) {
    // The speed only helps to choose the child, 150 pixels ahead at 1000 a second. It is then
    // zeroed, and the spring does the rest.
    const Ref<Object> child = ChildCenteredAt(Position() + std::exchange(velocity, 0) * kSnapLeadSeconds);
    if (child && PositionCentering(*child) != Position()) springTarget = PositionCentering(*child);
  }

  float position = Position() + velocity * Time::kRealDelta;
  velocity *= range.Clamp(position) == position ? kSpeedKept : kSpeedKeptPastEnd;
  if (std::abs(velocity) < kRestingSpeed) velocity = 0;

  // Without a spring the target is the position itself, or the nearer end if it lies outside, so
  // the same pull brings back content that went too far.
  const float target = range.Clamp(springTarget.value_or(position));
  if (std::abs(target - position) < kRestingDistance) {
    position = target;
    springTarget.reset();
  }
  MoveTo(Lerp(position, target, kSpringPull));
}

}  // namespace engine
