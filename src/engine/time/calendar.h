// The device's date and time. It advances with the frames, not with the wall clock, so a run that is faster
// than real time sees its timers expire and the same script always meets the same dates. Every run starts at
// noon on 10 March 2026, UTC; the window loop keeps it on the system's clock instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/time/date_time.h"

namespace engine {

class Calendar {
 public:
  static DateTime Now();  // Local time.
  static DateTime UtcNow();
  static TimeSpan UtcOffset();  // Local time minus UTC.

  static void Set(DateTime localNow);
  static void Move(TimeSpan span);
  static void SetUtcOffset(TimeSpan offset);  // Local time stays as it is.

  // Takes the system's time and zone. For the window loop only, once a frame: frames stop while the machine
  // sleeps, and days must not.
  static void SetFromSystemClock();

  // A local time kept as its instant, so that a change of the device's zone or of summer time moves it
  // neither way: DateTime's default pattern in UTC followed by " UTC". It reads back as the local time of the
  // zone of the moment; a text of the older form, the local time alone, reads as it stands. Nothing when
  // unreadable.
  static std::string KeptAsInstant(DateTime local);
  static std::optional<DateTime> ReadKept(std::string_view text);
};

}  // namespace engine
