/*
 * Feeds finger and back-key events in between steps and checks the state that each step then
 * shows.
 */
#include "engine/input/input.h"

#include "tests/support/engine_test.h"

namespace engine {
namespace {

using InputTest = support::EngineTest;

TEST_F(InputTest, TapsWithinOneFrameAreAllSeen) {
  for (int tap = 0; tap < 2; ++tap) {
    InputFeed::FingerDown(3, {0, 0});
    InputFeed::FingerUp(3, {5, 0});
  }
  // Four events queued within one frame take four steps to show, one phase each, so no tap is
  // lost.
  for (const TouchPhase phase :
       {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended}) {
    Step();
    EXPECT_EQ(Input::FindTouch(3).value().phase, phase);
  }
  Step();
  EXPECT_TRUE(Input::Touches().empty());
}

TEST_F(InputTest, BackIsPressedOnceAndHeldUntilReleased) {
  InputFeed::BackDown();
  Step();
  EXPECT_TRUE(Input::BackPressed());
  // A repeated down event while held is not a new press.
  InputFeed::BackDown();
  Step();
  EXPECT_FALSE(Input::BackPressed());
  EXPECT_TRUE(Input::BackHeld());
  InputFeed::BackUp();
  Step();
  EXPECT_FALSE(Input::BackHeld());
}

}  // namespace
}  // namespace engine
