/*
 * Enabling queues resets at 0.02, 0.1 and 0.5 real seconds, and disabling stops the component's
 * routines; content can also call UpdatePosition itself.
 */
#include "app/widgets/scroll_view_reset_position.h"

#include "engine/content/schema.h"
#include "engine/ui/scroll_view.h"
#include "kit/delay.h"

namespace korvane {

void ScrollViewResetPosition::Describe(Schema<ScrollViewResetPosition>& s) {
  s.Base<Component>().Operations(OP(UpdatePosition));
}
REGISTER_COMPONENT(ScrollViewResetPosition);

void ScrollViewResetPosition::UpdatePosition() {
  // On an object without a scroll view this does nothing.
  if (const Ref<ScrollView> view = GetComponent<ScrollView>()) view->ResetPosition();
}

void ScrollViewResetPosition::OnEnabled() {
  constexpr float kResetTimes[] = {0.02f, 0.1f, 0.5f};
  for (float seconds : kResetTimes)
    Delay(this, seconds, [this] { UpdatePosition(); }, TimeKind::Real);
}

void ScrollViewResetPosition::OnDisabled() {
  StopAllRoutines();
}

}  // namespace korvane
