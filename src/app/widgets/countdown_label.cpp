#include "app/widgets/countdown_label.h"

#include "engine/content/schema.h"
#include "engine/time/calendar.h"
#include "engine/ui/label.h"
#include "kit/delay.h"

namespace korvane {

void CountdownLabel::Describe(Schema<CountdownLabel>& s) {
  s.Base<Component>().Fields(FIELD(term));
}
REGISTER_COMPONENT(CountdownLabel);

void CountdownLabel::CountTo(DateTime newDeadline, std::function<void()> action) {
  deadline = newDeadline;
  onExpired = std::move(action);
  if (IsActiveAndEnabled()) UpdateEverySecond();
}

void CountdownLabel::OnEnabled() {
  DoActionEveryTime(this, 1, [this] { UpdateEverySecond(); }, {.doOnStart = true, .time = TimeKind::Real});
}

void CountdownLabel::OnDisabled() {
  StopAllRoutines();
}

void CountdownLabel::UpdateEverySecond() {
  const DateTime now = Calendar::Now();
  const TimeSpan left = deadline.value_or(now.Date().AddDays(1)) - now;
  if (term.empty()) {
    GetComponent<Label>()->SetText(left.ClockText());
  } else {
    GetComponent<Label>()->SetTerm(term, {{"time", "[f7bc3e]" + left.ClockText() + "[-]"}});
  }
  if (left <= TimeSpan() && onExpired) std::exchange(onExpired, {})();
}

}  // namespace korvane
