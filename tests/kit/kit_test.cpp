/*
 * Checks the delay and repetition helpers, the two kinds of singleton and the random picker. The
 * timing tests start their work on one runner and read what happened from a shared log, where an
 * action adds "a" and a completion adds "!". They compare that log after a set number of frames,
 * sixty to the second.
 */
#include "core/game_context.h"
#include "core/persistent_singleton.h"
#include "core/singleton.h"
#include "engine/content/schema.h"
#include "kit/delay.h"
#include "kit/fu.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

class SceneHub : public Singleton<SceneHub> {};
class RunKeeper : public PersistentSingleton<RunKeeper> {};

class KitTest : public support::EngineTest {
 protected:
  Ref<SceneHub> runner = Object::Create("Runner")->AddComponent<SceneHub>();
  std::string log;
  std::function<void()> act = [this] { log += "a"; };
  std::function<void()> complete = [this] { log += "!"; };
};

TEST_F(KitTest, ADelayRunsAtOnceLaterOrNever) {
  Delay(runner, 0, act);
  Delay(runner, -1, complete);
  Delay(runner, 0.1f, complete).Dispose();
  EXPECT_EQ(log, "a");

  Time::SetScale(0);
  Step();
  Delay(runner, 0.1f, complete);
  Delay(runner, 0.1f, act, TimeKind::Real);
  Step(6);
  EXPECT_EQ(log, "aa");

  // The scaled delay of 0.1 from above is still pending, since time stood still for it.
  // Deactivating the runner drops it, and a delay begun while the runner is inactive is lost too,
  // even one of 0, so neither adds its "!" in the 20 frames that follow.
  runner->object->SetActive(false);
  Delay(runner, 0, complete);
  runner->object->SetActive(true);
  Time::SetScale(1);
  Step(20);
  EXPECT_EQ(log, "aa");
}

TEST_F(KitTest, RepetitionsCompleteWithTheirLastRun) {
  const struct {
    float interval;
    int count;
    bool doOnStart;
    const char* atOnce;
    const char* afterASecond;
  } cases[] = {
      {0.5f, 3, true, "a", "aaa!"},
      {0.5f, 1, true, "a!", "a!"},
      {0, 3, false, "aaa!", "aaa!"},
      {0.25f, -1, false, "", "aaaa"},
      {0, -1, true, "", ""},
      // None at all: it completes at once, and runs no first time.
      {0.5f, 0, true, "!", "!"},
      {0, 0, true, "!", "!"},
  };
  for (const auto& c : cases) {
    log.clear();
    const DisposableCoroutine handle = DoActionEveryTime(
        runner, c.interval, act, {.count = c.count, .doOnStart = c.doOnStart, .onComplete = complete});
    EXPECT_EQ(log, c.atOnce);
    Step(60);
    EXPECT_EQ(log, c.afterASecond);
    // Stops the endless row, whose runs would otherwise land in the next row's log.
    handle.Dispose();
  }
}

TEST_F(KitTest, CoopSpreadsInstantRepetitionsOverFrames) {
  GameContext::modeGamePlay = GameContext::ModeGamePlay::PVP2vs2;
  DoActionEveryTime(runner, 0, act, {.count = 3});
  Step(2);
  EXPECT_EQ(log, "aa");
}

TEST_F(KitTest, TheLastSceneSingletonAndTheFirstPersistentOneCount) {
  const Ref<SceneHub> later = Object::Create("Later")->AddComponent<SceneHub>();
  EXPECT_EQ(SceneHub::Instance(), later);

  const Ref<RunKeeper> first = RunKeeper::Instance();
  const Ref<RunKeeper> copy = Object::Create("Copy")->AddComponent<RunKeeper>();
  // With the later hub gone, the older one that still lives becomes the instance again.
  later->object->Destroy();
  Step();
  EXPECT_FALSE(copy);
  EXPECT_EQ(SceneHub::Instance(), runner);

  LoadScene("OneMarker");
  EXPECT_FALSE(SceneHub::Instance());
  EXPECT_TRUE(first);
  EXPECT_EQ(RunKeeper::Instance(), first);
}

TEST_F(KitTest, RandomElementsAreDistinctAndLeaveTheLastAlone) {
  std::vector<int> all = Fu::RandomElementsArray(9, 5);
  // Must come before the sort, which would put 5 last in any case.
  EXPECT_EQ(all.back(), 5);
  std::ranges::sort(all);
  EXPECT_EQ(all, (std::vector{0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(Fu::RandomElementsArray(-1, 5).empty());
}

}  // namespace
}  // namespace korvane
