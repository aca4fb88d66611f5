#include "engine/platform/frame_pacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(FramePacerTest, RunsSixtyFramesASecondOnAnyDisplay) {
  for (const int refreshRate : {20, 60, 144}) {
    const FramePacer::Clock::time_point start;
    FramePacer pacer(start);
    int frames = 0;
    for (int refresh = 1; refresh <= 10 * refreshRate; ++refresh) {
      frames += pacer.TakeDueFrames(start + 1'000'000'000ns * refresh / refreshRate);
    }
    EXPECT_NEAR(frames, 600, 1) << refreshRate;
  }
}

TEST(FramePacerTest, DoesNotCatchUpAfterAStall) {
  const FramePacer::Clock::time_point start;
  FramePacer pacer(start);
  EXPECT_EQ(pacer.TakeDueFrames(start + 3s), FramePacer::kMostFramesAtOnce);
  EXPECT_EQ(pacer.TakeDueFrames(start + 3s + 17ms), 1);
}

}  // namespace
}  // namespace engine
