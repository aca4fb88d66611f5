#include "meta/events/rotate_event_clock.h"

#include <fmt/core.h>

#include "engine/time/calendar.h"

namespace korvane {
namespace {

struct Clock {
  DateTime current = Calendar::Now();
  DateTime end = current;
};

Clock& TheClock() {
  static Clock clock;
  return clock;
}

}  // namespace

DateTime RotateEventClock::CurrentTime() {
  return TheClock().current;
}

DateTime RotateEventClock::EndTime() {
  return TheClock().end;
}

void RotateEventClock::Set(int64_t serverTimeMs, int64_t endTimeMs) {
  TheClock() = {.current = DateTime::FromEpochMilliseconds(serverTimeMs),
                .end = DateTime::FromEpochMilliseconds(endTimeMs)};
}

std::optional<std::string> RotateEventClock::LeftText(int elapsedSeconds) {
  const DateTime now = CurrentTime() + TimeSpan::FromSeconds(elapsedSeconds);
  if (now >= EndTime()) return std::nullopt;
  const TimeSpan left = EndTime() - now;
  return fmt::format("[00FFFF]{:02}:{:02}:{:02}:{:02}[-]", left.Days(), left.Hours(), left.Minutes(),
                     left.Seconds());
}

}  // namespace korvane
