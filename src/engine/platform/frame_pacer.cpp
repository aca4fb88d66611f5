/*
 * Hands out the frames due by now, five at most, and books the rest of a stall as skipped time.
 */
#include "engine/platform/frame_pacer.h"

#include "engine/base/time.h"

namespace engine {

int FramePacer::TakeDueFrames(Clock::time_point now) {
  constexpr auto kFrame = Clock::duration(std::chrono::seconds(1)) / Time::kFramesPerSecond;
  int frames = 0;
  for (; due <= now && frames < kMostFramesAtOnce; ++frames)
    due += kFrame;
  if (due <= now) {
    skipped += now + kFrame - due;
    due = now + kFrame;
  }
  return frames;
}

}  // namespace engine
