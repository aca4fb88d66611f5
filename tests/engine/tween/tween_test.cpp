/*
 * Plays tweens by stepping frames, 60 to the second, and compares the object's position, scale or
 * angle with values worked out by hand. The fixture gives the tests an object to move and a
 * counter that callbacks raise, while the easing curves are checked without it. What a test
 * changes between two Step calls matters: it decides what the next frames start from.
 */
#include "engine/tween/tween.h"

#include "engine/tween/tween_components.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

class TweenTest : public support::EngineTest {
 protected:
  Ref<Object> object = Object::Create("Moved");
  int completions = 0;
};

TEST(EaseTest, EveryEaseRunsFromZeroToOneWithoutAJump) {
  constexpr int kSteps = 1000;
  for (Ease ease : EnumValues<Ease>()) {
    for (int i = 0; i < kSteps; ++i) {
      // Neighbouring samples lie a thousandth of the run apart, so even a steep bounce moves
      // little between them, while a break between two pieces of a curve would show.
      ASSERT_NEAR(Eased(ease, 1.f * i / kSteps), Eased(ease, (i + 1.f) / kSteps), 0.05f) << EnumName(ease);
    }
  }
  EXPECT_LT(Eased(Ease::InBack, 0.3f), 0);
  EXPECT_FLOAT_EQ(Eased(Ease::OutQuad, 0.5f), 0.75f);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndCompletesOnceEvenWhileInactive) {
  Tweens::MoveX(object, 4, 1).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete(object, [&] { ++completions; });
  object->SetActive(false);
  Step(10);
  object->SetPosition({2, 7, 0});
  // Frame 60 is 1 s in: half a second of delay, then half of the move. Starting from the x of 2
  // set during the delay, that gives 3; a start read at creation would give 2.
  Step(50);
  EXPECT_NEAR(object->Position().x, 3, 1e-3);
  Step(30);
  EXPECT_EQ(object->Position(), Vec3(4, 7, 0));
  EXPECT_EQ(completions, 1);
  Step(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LoopsEndWhereTheirTypeSays) {
  // From 1, moving by 2 twice: Restart ends at 3, Yoyo comes back to 1, Incremental adds up to 5.
  const std::pair<LoopType, float> cases[] = {
      {LoopType::Restart, 3}, {LoopType::Yoyo, 1}, {LoopType::Incremental, 5}};
  for (const auto& [type, end] : cases) {
    object->SetPosition({1, 0, 0});
    const Tween tween = Tweens::MoveX(object, 2, 0.25f).SetRelative().SetLoops(2, type);
    Step(30);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FLOAT_EQ(object->Position().x, end);
  }
}

TEST_F(TweenTest, OnlyRealTimeRunsInAPausedGame) {
  Time::SetScale(0);
  Step();
  const Tween scaled = Tweens::MoveX(object, 1, 0.1f);
  const Tween real = Tweens::MoveY(object, 1, 0.1f).InRealTime();
  Step(6);
  EXPECT_TRUE(scaled.IsActive());
  EXPECT_FALSE(real.IsActive());
  EXPECT_EQ(object->Position(), Vec3(0, 1, 0));
}

TEST_F(TweenTest, KilledOrOrphanedTweensNeverComplete) {
  const Ref<Object> doomed = Object::Create("Doomed");
  const auto count = [&] { ++completions; };
  Tweens::Move(doomed, {1, 1, 0}, 0.1f).OnComplete(object, count);
  // This falls due on the same frame as the ownerless call below, so killing from inside a
  // callback must also stop a tween whose turn comes later in that frame.
  Tweens::DelayedCall(object, 0.05f, [] { Tweens::KillAll(); });
  Tweens::DelayedCall(kNoOwner, 0.05f, count);
  doomed->Destroy();
  Step(10);
  Tweens::Scale(object, Vec3{2}, 0.1f).OnComplete(object, count);
  Tweens::Kill(object);
  Step(10);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ASequencePlaysItsStepsInTurnAndRepeats) {
  const Tween sequence = Sequence(object)
                             .Append(Tweens::MoveX(object, 1, 0.5f))
                             .Join(Tweens::MoveY(object, 2, 0.25f))
                             .AppendInterval(0.25f)
                             .Append(Tweens::DelayedCall(object, 0, [&] { ++completions; }))
                             .Append(Tweens::MoveX(object, -1, 0.25f))
                             .SetLoops(2);
  // A round lasts 0.5 + 0.25 + 0 + 0.25 = 1 s, as the joined move adds no time. Frame 40 falls in
  // the interval, before the call.
  Step(40);
  EXPECT_EQ(object->Position(), Vec3(1, 2, 0));
  EXPECT_EQ(completions, 0);
  Step(80);
  EXPECT_EQ(object->Position(), Vec3(-1, 2, 0));
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, APathKeepsAnEvenPaceAndReportsEachWaypoint) {
  std::vector<int> reached;
  Tweens::Path(object, {{3, 0, 0}, {3, 1, 0}}, 1).SetEase(Ease::Linear).OnWaypoint(object, [&](int index) {
    reached.push_back(index);
  });
  Step(30);
  // The path is 3 + 1 units long, so half the time covers 2 units; equal time for each leg would
  // already give 3.
  EXPECT_NEAR(object->Position().x, 2, 1e-3);
  Step(30);
  EXPECT_EQ(object->Position(), Vec3(3, 1, 0));
  // Two points give three reports, because the start counts as waypoint 0.
  EXPECT_EQ(reached, (std::vector{0, 1, 2}));
}

TEST_F(TweenTest, AShakeEndsWhereItBegan) {
  object->SetPosition({1, 2, 0});
  Tweens::Shake(object, 0.5f, {0.1f, 0.1f});
  Step(6);
  EXPECT_NE(object->Position(), Vec3(1, 2, 0));
  Step(24);
  EXPECT_EQ(object->Position(), Vec3(1, 2, 0));
}

TEST_F(TweenTest, AComponentPlayedOnceStopsAndCanBeRestartedByItsListener) {
  object = Spawn("ScaleTween: {from: 0, to: 2, duration: 0.5}");
  const Ref<ScaleTween> tween = object->GetComponent<ScaleTween>();
  tween->onFinished.Add(object, [&] {
    if (++completions == 1) tween->Restart();
  });
  // The first run ends at frame 30 and the listener restarts it, so frame 45 is halfway from 0 to
  // 2.
  Step(45);
  EXPECT_NEAR(object->LocalScale().x, 1, 1e-3);
  Step(30);
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(tween->IsEnabled());
  tween->PlayReverse();
  Step(30);
  EXPECT_EQ(object->LocalScale().x, 0);
}

TEST_F(TweenTest, AComponentChangesPaceWithoutAJumpAndReplaysOnActivation) {
  object = Spawn(R"(
RotationTween: {to: 360, duration: 2, style: PingPong}
PositionTween: {to: [6, 0], duration: 0.1, replay: true})");
  Step(60);
  // The turn is half done at 180 degrees and must stay there. At the new pace 30 frames reach 360
  // and the other 15 come back 90, to 270.
  object->GetComponent<RotationTween>()->duration = 1;
  Step(45);
  EXPECT_NEAR(object->LocalAngle(), 270, 0.1);
  EXPECT_EQ(object->Position().x, 6);
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(object->Position().x, 0);
}

}  // namespace
}  // namespace engine
