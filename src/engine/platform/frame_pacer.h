// Turns wall-clock time into a count of fixed frames.
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // After a longer stall the game goes on from where it was, so that nobody dies unseen.
  static constexpr int kMostFramesAtOnce = 5;

  explicit FramePacer(Clock::time_point now) : due(now) {}

  int TakeDueFrames(Clock::time_point now);
  Clock::time_point NextFrame() const { return due; }

 private:
  Clock::time_point due;
};

}  // namespace engine
