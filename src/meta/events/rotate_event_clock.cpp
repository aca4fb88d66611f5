#include "meta/events/rotate_event_clock.h"

#include <fmt/core.h>

#include "engine/time/calendar.h"
#include "engine/time/countdown.h"

namespace korvane {
namespace {

struct Clock {
  DateTime answered = Calendar::Now();
  DateTime end = answered;
  Countdown sinceAnswer;
};

Clock& TheClock() {
  static Clock clock;
  return clock;
}

}  // namespace

DateTime RotateEventClock::CurrentTime() {
  return TheClock().answered.AddSeconds(static_cast<double>(-TheClock().sinceAnswer.SecondsLeft()));
}

DateTime RotateEventClock::EndTime() {
  return TheClock().end;
}

void RotateEventClock::Set(int64_t serverTimeMs, int64_t endTimeMs) {
  TheClock() = {.answered = DateTime::FromEpochMilliseconds(serverTimeMs),
                .end = DateTime::FromEpochMilliseconds(endTimeMs)};
  TheClock().sinceAnswer.Start(0);
}

std::optional<std::string> RotateEventClock::LeftText() {
  const DateTime now = CurrentTime();
  if (now >= EndTime()) return std::nullopt;
  const TimeSpan left = EndTime() - now;
  return fmt::format("[00FFFF]{:02}:{:02}:{:02}:{:02}[-]", left.Days(), left.Hours(), left.Minutes(),
                     left.Seconds());
}

}  // namespace korvane
