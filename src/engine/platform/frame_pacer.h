// Turns wall-clock time into a count of fixed frames.
#pragma once

#include <chrono>
#include <utility>

#include "engine/platform/machine_clock.h"

namespace engine {

class FramePacer {
 public:
  using Clock = MachineClock;

  // After a longer stall the game goes on from where it was, so that nobody dies unseen.
  static constexpr int kMostFramesAtOnce = 5;

  explicit FramePacer(Clock::time_point now) : due(now) {}

  int TakeDueFrames(Clock::time_point now);
  Clock::time_point NextFrame() const { return due; }
  // The time of the frames that a stall left out since the last call, which ran in no frame.
  std::chrono::duration<double> TakeSkipped() { return std::exchange(skipped, {}); }

 private:
  Clock::time_point due;
  std::chrono::duration<double> skipped{0};
};

}  // namespace engine
