// The rotating event's clock: the server's time when it last said which rotation runs, counted on since on
// the game's real time, which the background counts too, and the rotation's end. Every screen of the rotating
// event counts from these, not from the device's clock. Before the server has answered both are the time of
// first use, so a countdown built on them ends at once.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/prelude.h"
#include "engine/time/date_time.h"

namespace korvane {

struct RotateEventClock {
  static DateTime CurrentTime();
  static DateTime EndTime();
  // From the server's answer, in milliseconds after 01/01/1970 00:00:00.
  static void Set(int64_t serverTimeMs, int64_t endTimeMs);

  // "[00FFFF]dd:hh:mm:ss[-]" of what is left; nothing once the end is reached.
  static std::optional<std::string> LeftText();
  // Runs `show` at once and then on each second of the clock, so that every screen shows the same second,
  // for as long as it returns true.
  static Routine EachSecond(std::function<bool()> show);
};

}  // namespace korvane
