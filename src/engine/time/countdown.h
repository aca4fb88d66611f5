// Seconds left of a time that another side fixed, as a server's season end or a match's clock, counted on the
// game's real time from when they were given: a device's calendar set forward or back neither ends, lengthens
// nor restarts it.
#pragma once

#include <cstdint>

namespace engine {

class Countdown {
 public:
  void Start(int64_t secondsLeft);
  // Whole seconds, rounded up, so that the first second shows the whole time given; below zero once past.
  int64_t SecondsLeft() const;

  // For the window loop: a span in which it stopped the frames (the game in the background), which every
  // countdown counts as gone, as the server does.
  static void Skip(double seconds);

 private:
  double end = 0;  // In the game's real time and the spans skipped.
};

}  // namespace engine
