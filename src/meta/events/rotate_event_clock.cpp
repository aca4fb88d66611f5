/*
 * Keeps one run-wide clock for the rotating event, created on first use, which Set moves to the
 * server's time and the rotation's end. LeftText and EachSecond look it up afresh on each call or
 * pass, so a new answer also reaches a countdown that is already running.
 */
#include "meta/events/rotate_event_clock.h"

#include <fmt/core.h>

#include <optional>

#include "app/widgets/countdown_label.h"
#include "engine/base/run_wide.h"
#include "engine/time/calendar.h"
#include "engine/time/countdown.h"

namespace korvane {
namespace {

struct Clock {
  Clock() { answered.Set(end); }
  DateTime end = Calendar::Now();
  CountedClock answered;
};

// The run's: a later one knows of no event until the server tells it one.
std::optional<Clock> clock;
RUN_WIDE(clock);

Clock& TheClock() {
  if (!clock) clock.emplace();
  return *clock;
}

}  // namespace

DateTime RotateEventClock::CurrentTime() {
  return TheClock().answered.Now();
}

DateTime RotateEventClock::EndTime() {
  return TheClock().end;
}

void RotateEventClock::Set(int64_t serverTimeMs, int64_t endTimeMs) {
  TheClock().answered.Set(DateTime::FromEpochMilliseconds(serverTimeMs));
  TheClock().end = DateTime::FromEpochMilliseconds(endTimeMs);
}

std::optional<std::string> RotateEventClock::LeftText() {
  // Read once, so that the test and the subtraction agree and `left` is above zero. With two
  // hours, three minutes and four seconds left, the last three fields are 02:03:04.
  const DateTime now = CurrentTime();
  if (now >= EndTime()) return std::nullopt;
  const TimeSpan left = EndTime() - now;
  return fmt::format("[00FFFF]{}:{:02}:{:02}:{:02}[-]", CountdownLabel::DaysField(left.Days()), left.Hours(),
                     left.Minutes(), left.Seconds());
}

Routine RotateEventClock::EachSecond(std::function<bool()> show) {
  while (show())
    co_await RealSeconds(static_cast<float>(TheClock().answered.UntilNextSecond()));
}

}  // namespace korvane
