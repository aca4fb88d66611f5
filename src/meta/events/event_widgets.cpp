/*
 * Takes an event's end-time element off very tall views, judging the shape once, as the component
 * is created; the promotion button adds no behavior here.
 */
#include "meta/events/event_widgets.h"

#include "engine/content/schema.h"
#include "engine/render/view.h"

namespace korvane {

void ButtonPromoteEvent::Describe(Schema<ButtonPromoteEvent>& s) {
  s.Base<Component>().Fields(FIELD(lCountdown), FIELD(insideObjects));
}
REGISTER_COMPONENT(ButtonPromoteEvent);

void CheckShowEventEndTime::Describe(Schema<CheckShowEventEndTime>& s) {
  s.Base<Component>();
}
REGISTER_COMPONENT(CheckShowEventEndTime);

bool CheckShowEventEndTime::HidesOn(float screenWidth, float screenHeight) {
  constexpr float kTallestShown = 2.15f;
  // A ratio of exactly 2.15 still shows it: 2000 by 1000 stays, 2200 by 1000 goes.
  return screenHeight / screenWidth > kTallestShown;
}

// The desktop window is letterboxed to the standard shape.
void CheckShowEventEndTime::OnCreated() {
  if (HidesOn(view::kWidth, view::kHeight)) object->SetActive(false);
}

}  // namespace korvane
