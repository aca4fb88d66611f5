/*
 * Turns the date fields into a start time on enabling and lets a routine compare it with the clock
 * until the component is disabled.
 */
#include "app/widgets/duration_countdown_timer.h"

#include "engine/content/schema.h"
#include "engine/time/calendar.h"

namespace korvane {

void DurationCountdownTimer::Describe(Schema<DurationCountdownTimer>& s) {
  s.Base<Component>().Fields(FIELD(year), FIELD(month), FIELD(day), FIELD(hour), FIELD(minute), FIELD(second),
                             FIELD(duration));
}
REGISTER_COMPONENT(DurationCountdownTimer);

void DurationCountdownTimer::OnEnabled() {
  const std::optional<DateTime> start = DateTime::Parse(
      fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", day, month, year, hour, minute, second));
  if (start) StartRoutine(Countdown(*start));
}

void DurationCountdownTimer::OnDisabled() {
  StopAllRoutines();
}

Routine DurationCountdownTimer::Countdown(DateTime start) {
  // The end itself lies outside: from 10:00:00 with a duration of 1.5, the window is open at
  // 11:29:59 and shut at 11:30:00.
  const DateTime end = start.AddHours(duration);
  for (;;) {
    const DateTime now = Calendar::Now();
    isCountdown = start <= now && now < end;
    if (isCountdown) countdownTime = end - now;
    co_await Seconds(1);
  }
}

}  // namespace korvane
