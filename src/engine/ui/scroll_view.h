// A window onto content that is longer than it. The player drags it (buttons inside let the drag through),
// flings it or turns the wheel. It runs on real time, so it works while the game is paused.
//
// The offset is how far the content has moved from its start, which is the top or the left.
#pragma once

#include <optional>

#include "engine/content/event_list.h"
#include "engine/ui/control.h"

namespace engine {

class ScrollBar;

class ScrollView : public Control {
 public:
  static void Describe(Schema<ScrollView>& s);

  Ref<Object> Content() const { return content; }
  bool IsHorizontal() const { return horizontal; }
  float ViewLength() const;
  float Offset() const;
  float MaxOffset() const;
  // The offset as a share of its range.
  float DragAmount() const;
  // Pixels a second; 0 at rest.
  float Momentum() const { return velocity; }
  // The content's own coordinates that are in view.
  Rect VisibleContent() const;

  // At 0 and at 1 the view stays at that end, however the content grows, until it is moved again.
  void SetDragAmount(float amount);
  void ResetPosition() { SetDragAmount(0); }
  void ScrollToEnd() { SetDragAmount(1); }
  void SetOffset(float offset);
  void SpringTo(float offset);
  // The child of the content that is nearest to the middle of the view.
  Ref<Object> CenteredChild() const;
  // Moves the content without disturbing a drag or a fling, to make up for a change in its layout.
  void Shift(float distance);

  // For the pointer router.
  void Hold();
  void TurnWheel(float notches);
  bool WantsFingerRoom() const override { return false; }

  void OnCreated() override;
  void OnLateFrame() override;
  void OnDisabled() override;
  void OnPointerDrag(const Pointer& pointer) override;
  void OnPointerUp(const Pointer& pointer) override;

  EventList onMove;
  // When it has come to rest.
  EventList onStop;

 protected:
  // A view that is locked in place looks as it did, and its buttons still work.
  void GreyWidgets(bool) override {}

 private:
  // Positions along the axis are signed so that a rising one shows later content.
  struct Range {
    float start = 0;
    float length = 0;

    float Clamp(float position) const { return std::clamp(position, start, start + length); }
  };

  float Along(Vec2 vector) const { return horizontal ? -vector.x : vector.y; }
  Rect View() const;
  Range Measure() const;
  float Position() const { return Along(content->LocalPosition2D()); }
  float PositionCentering(const Object& item) const;
  Ref<Object> ChildCenteredAt(float position) const;
  void MoveTo(float position);
  void Stop();
  void Coast(const Range& range);

  Ref<Object> content;
  Ref<ScrollBar> bar;
  bool horizontal = false;
  // Room before the content's start and after its end.
  float padding = 8;
  // Comes to rest with a child of the content in the middle, the first and the last included.
  bool snap = false;

  std::optional<float> pinnedAmount = 0.f;
  std::optional<float> springTarget;
  float velocity = 0;
  float draggedThisFrame = 0;
  bool dragging = false;
  bool wasMoving = false;
};

}  // namespace engine
