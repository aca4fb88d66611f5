/*
 * Rewrites a label about once a second until a fixed date has come, and then raises OnExpired.
 * Each enabling starts the count anew, so one after that date raises the event again without
 * writing the label.
 */
#include "app/widgets/countdown_timer.h"

#include <fmt/core.h>

#include "app/widgets/countdown_label.h"
#include "engine/content/schema.h"
#include "engine/time/calendar.h"
#include "engine/ui/label.h"

namespace korvane {

USES_ASSETS("term", "countdown_ends_in");

void CountdownTimer::Describe(Schema<CountdownTimer>& s) {
  s.Base<Component>().Fields(FIELD(countdownLabel).Required(), FIELD(year), FIELD(month), FIELD(day),
                             FIELD(hour), FIELD(minute), FIELD(second), FIELD(OnExpired));
}
REGISTER_COMPONENT(CountdownTimer);

void CountdownTimer::OnEnabled() {
  StartRoutine(Countdown());
}

void CountdownTimer::OnDisabled() {
  StopAllRoutines();
}

Routine CountdownTimer::Countdown() {
  const DateTime end(year, month, day, hour, minute, second);
  while (end > Calendar::Now()) {
    const TimeSpan left = end - Calendar::Now();
    // Holds only the part below a day: 26 hours give 02:00:00 here and 1 in the days argument.
    const std::string clock = fmt::format("{:02}:{:02}:{:02}", left.Hours(), left.Minutes(), left.Seconds());
    countdownLabel->SetTerm(
        "countdown_ends_in",
        {TermArgument::Counted("days", CountdownLabel::DaysField(left.Days()), left.Days()),
         {"time", clock}});
    // The time left is read from the calendar on each pass, so late wakes do not add up.
    co_await Seconds(1);
  }
  OnExpired.Raise();
}

}  // namespace korvane
