// Seconds left of a time that another side fixed, as a server's season end or a match's clock, counted on the
// game's real time from when they were given: a device's calendar set forward or back neither ends, lengthens
// nor restarts it.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/routine.h"
#include "engine/time/date_time.h"

namespace engine {

class Countdown {
 public:
  void Start(int64_t secondsLeft);
  // The same of a time left to the millisecond, so that its seconds change on those of the time counted to.
  void StartMilliseconds(int64_t millisecondsLeft);
  // Whole seconds, rounded up, so that the first second shows the whole time given; below zero once past.
  int64_t SecondsLeft() const;
  // Real time until SecondsLeft next changes: a count shown on it shows each second as it comes, also after a
  // span skipped by part of a second.
  double UntilNextSecond() const;

  // For the window loop: a span in which it ran no frames (the game in the background, a stall that it did
  // not catch up, the machine suspended), which every countdown counts as gone, as the server does.
  static void Skip(double seconds);

 private:
  double end = 0;  // In the game's real time and the spans skipped.
};

// A time that another side gave, as a server's time in its answer, counted on since on the game's real time
// as a Countdown is, the spans skipped among it: the device's calendar does not move it.
class CountedClock {
 public:
  void Set(DateTime given);
  // In whole seconds since it was given.
  DateTime Now() const;
  // Real time until Now next moves on.
  double UntilNextSecond() const;

 private:
  DateTime given;
  Countdown sinceGiven;
};

// Shows the seconds left, from `seconds` down to 0, at once and then once a second of real time, and ends
// once they are past. A second at a time would stand still while no frames run.
Routine CountDown(int64_t seconds, std::function<void(int64_t)> show);

}  // namespace engine
