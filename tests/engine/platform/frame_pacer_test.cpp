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

// What it does not catch up it counts as skipped, for the countdowns, which must count a stall (a machine
// suspended with the game in front) as the server does: the frames run and the span skipped make up the
// stall.
TEST(FramePacerTest, DoesNotCatchUpAfterAStallAndCountsWhatItSkipped) {
  constexpr std::chrono::duration<double> kFrame = 1s / 60.0;
  const FramePacer::Clock::time_point start;
  FramePacer pacer(start);
  EXPECT_EQ(pacer.TakeDueFrames(start + 3s), FramePacer::kMostFramesAtOnce);
  EXPECT_NEAR((pacer.TakeSkipped() + FramePacer::kMostFramesAtOnce * kFrame).count(), (3s + kFrame).count(),
              1e-6);
  EXPECT_EQ(pacer.TakeSkipped().count(), 0);
  EXPECT_EQ(pacer.TakeDueFrames(start + 3s + 17ms), 1);
  EXPECT_EQ(pacer.TakeSkipped().count(), 0);
}

}  // namespace
}  // namespace engine
