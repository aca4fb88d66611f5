/*
 * Checks on which frames routines resume and what stops them. Sleeper's routines note the frame
 * number at each stage, and the tests step the engine and compare the list. A routine runs up to
 * its first wait inside StartRoutine(), so the frame of the call is noted too.
 */
#include <gmock/gmock.h>

#include "engine/content/schema.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

class Sleeper : public Component {
 public:
  Routine Tick(float seconds, TimeKind kind = TimeKind::Scaled) {
    for (;;) {
      frames.push_back(Time::Frame());
      co_await (kind == TimeKind::Real ? RealSeconds(seconds) : Seconds(seconds));
    }
  }

  Routine Outer(bool innerThrows) {
    co_await Inner(innerThrows);
    frames.push_back(Time::Frame());
    co_await EndOfFrame();
    frames.push_back(Time::Frame());
    // Stops the calling routine as well: it does not come back from the wait below, so -1 stays
    // out of the list.
    StopAllRoutines();
    co_await NextFrame();
    frames.push_back(-1);
  }

  std::vector<int64_t> frames;

 private:
  Routine Inner(bool throws) {
    co_await Frames(3);
    if (throws) throw std::runtime_error("inner");
  }
};

class Routines : public support::EngineTest {
 protected:
  Ref<Sleeper> sleeper = Object::Create("Sleeper")->AddComponent<Sleeper>();
};

// A coroutine keeps a reference parameter as a reference, so the string could be gone by the time
// a wait ends; parameters such as Tick's are copied.
static_assert(!kSafeRoutineParameters<Sleeper&, const std::string&>);
static_assert(!kSafeRoutineParameters<const std::less<>&>, "a closure's call looks like this");

TEST_F(Routines, AWaitLastsAtLeastAFrameAndCarriesNothingOver) {
  // At 60 frames a second 0.02 seconds is 1.2 frames, rounded up to 2. The second wait takes 2
  // again; with the remainder carried over, it would end at 0.04 seconds, on frame 3.
  const std::pair<float, int> cases[] = {{0, 1}, {0.02f, 2}, {0.1f, 6}, {0.5f, 30}};
  for (const auto& [seconds, frames] : cases) {
    const int64_t start = Time::Frame();
    sleeper->frames.clear();
    const RoutineHandle routine = sleeper->StartRoutine(sleeper->Tick(seconds));
    Step(2 * frames);
    routine.Stop();
    EXPECT_THAT(sleeper->frames, ElementsAre(start, start + frames, start + 2 * frames)) << seconds;
  }
}

TEST_F(Routines, OnlyRealWaitsGoOnWhileTheGameIsPaused) {
  Time::SetScale(0);
  sleeper->StartRoutine(sleeper->Tick(0.1f));
  sleeper->StartRoutine(sleeper->Tick(0.5f, TimeKind::Real));
  Step(30);
  // Both note frame 0 on starting; after that the scaled one stands still and the real one resumes
  // after 0.5 seconds, on frame 30.
  EXPECT_THAT(sleeper->frames, ElementsAre(0, 0, 30));
}

TEST_F(Routines, DeactivatingStopsThemButDisablingDoesNot) {
  const RoutineHandle named = sleeper->StartRoutine("tick", sleeper->Tick(1));
  const RoutineHandle other = sleeper->StartRoutine(sleeper->Tick(1));
  sleeper->StopRoutine("tick");
  sleeper->SetEnabled(false);
  EXPECT_FALSE(named.IsRunning());
  EXPECT_TRUE(other.IsRunning());
  sleeper->object->SetActive(false);
  EXPECT_FALSE(other.IsRunning());
  // On an inactive object the new routine does not run, and its handle says so.
  EXPECT_FALSE(sleeper->StartRoutine(sleeper->Tick(1)).IsRunning());
}

TEST_F(Routines, NestStopThemselvesAndPassExceptionsUp) {
  sleeper->StartRoutine(sleeper->Outer(false));
  Step(10);
  sleeper->StartRoutine(sleeper->Outer(true));
  Step(10);
  // Both threes come from the first routine, after Inner's 3 frames and at the end of that same
  // frame. In the second, the exception leaves Outer at its first wait, before it notes anything.
  EXPECT_THAT(sleeper->frames, ElementsAre(3, 3));
  EXPECT_THAT(TakeFaults(), testing::HasSubstr("inner"));
}

}  // namespace
}  // namespace engine
