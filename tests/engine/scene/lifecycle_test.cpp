/*
 * Pins down when objects, scenes and messages act within a frame, mostly by comparing a trace of
 * words with the expected order. Tracer notes each of its hooks in the shared trace, tests add
 * words of their own, and TakeTrace() hands over the words so far and empties it, so a check
 * covers what happened since the one before. Spawn() runs the created and enabled hooks at once;
 * started and frame hooks wait for Step().
 */
#include <gmock/gmock.h>

#include "engine/base/strings.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/scene/messages.h"
#include "engine/scene/timers.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using testing::HasSubstr;

std::vector<std::string> trace;

std::string TakeTrace() {
  return Join(std::exchange(trace, {}), " ");
}

class Tracer : public Component {
 public:
  std::function<void()> onFrame;

 private:
  void Note(std::string_view hook) { trace.push_back(object->name + "." + std::string(hook)); }
  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnStarted() override { Note("started"); }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }
  void OnFrame() override {
    Note("frame");
    if (onFrame) onFrame();
  }
};
// Lets the text given to Spawn() name a Tracer.
REGISTER_COMPONENT(Tracer);

class Lifecycle : public support::EngineTest {
 protected:
  // The trace outlives a test, so words left by an earlier one must go first.
  Lifecycle() { trace.clear(); }
};

TEST_F(Lifecycle, HooksRunInOrderAndStartOnlyOnce) {
  const Ref<Object> a = Spawn("{name: A, Tracer: {}, children: {B: {Tracer: {}}}}");
  EXPECT_EQ(TakeTrace(), "A.created B.created A.enabled B.enabled");
  Step();
  EXPECT_EQ(TakeTrace(), "A.started B.started A.frame B.frame");

  a->Child(0)->SetActive(false);
  a->Child(0)->SetActive(true);
  // Destruction waits for the end of the frame: the Ref still holds and both objects get one more
  // frame hook before they are disabled and destroyed.
  a->Destroy();
  EXPECT_TRUE(a);
  Step();
  EXPECT_EQ(TakeTrace(),
            "B.disabled B.enabled A.frame B.frame A.disabled B.disabled A.destroyed B.destroyed");
  EXPECT_FALSE(a);

  Object::Create("takes the freed slot");
  // A stale Ref must throw, not reach the new object that may have taken the old one's slot.
  EXPECT_THROW(a->Path(), std::logic_error);
}

TEST_F(Lifecycle, ACallbackMayChangeTheSceneAndAnExceptionEndsOnlyIt) {
  const Ref<Object> a = Spawn("{name: A, Tracer: {}}");
  const Ref<Object> b = Spawn("{name: B, Tracer: {}}");
  Spawn("{name: C, Tracer: {}}");
  Step();
  a->GetComponent<Tracer>()->onFrame = [&] {
    b->SetActive(false);
    Spawn("{name: D, Tracer: {}}");
    throw std::runtime_error("broken");
  };
  trace.clear();
  Step();
  // B is disabled before its turn and gets no frame hook; C still runs after the exception; D
  // starts within this Step but has no frame yet.
  EXPECT_EQ(TakeTrace(), "A.frame B.disabled D.created D.enabled C.frame D.started");
  EXPECT_THAT(TakeFaults(), HasSubstr("Tracer of A: broken"));
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldTransform) {
  const Ref<Object> parent = Spawn("{position: [1, 2], rotation: 90, scale: 2}");
  const Ref<Object> child = Spawn("{position: [1, 4]}");
  child->SetParent(parent);
  // The child is (0, 2) from the parent; turned back by 90 degrees that is (2, 0), and halved by
  // the scale (1, 0). Its angle is 0 - 90, given as 270.
  EXPECT_NEAR(glm::distance(child->LocalPosition2D(), Vec2{1, 0}), 0, 1e-5);
  EXPECT_NEAR(child->LocalAngle(), 270, 1e-3);
  parent->Move({1, 0, 0});
  EXPECT_NEAR(glm::distance(child->Position2D(), Vec2{2, 4}), 0, 1e-5);
  // A parent under its own child would close a loop.
  EXPECT_THROW(parent->SetParent(child), std::logic_error);
}

TEST_F(Lifecycle, ABackgroundLoadWaitsToBeReleasedAndSparesKeptRoots) {
  const Ref<Object> kept = Object::Create("Kept");
  const Ref<Object> lost = Object::Create("Lost");
  kept->KeepAcrossScenes();
  const auto load = Scenes::LoadInBackground("OneMarker");
  StepSeconds(2);
  // However long it waits, the load stays at kReady and the old scene lives on until released is
  // set.
  EXPECT_EQ(load->progress, SceneLoad::kReady);
  EXPECT_TRUE(lost);

  load->released = true;
  Step();
  EXPECT_EQ(Scenes::Current(), "OneMarker");
  EXPECT_TRUE(kept && !lost && Scenes::FindByTag("Marker"));
}

TEST_F(Lifecycle, MessagesAreReentrantAndEndWithTheirOwner) {
  const Ref<Object> first = Object::Create("first");
  const Ref<Object> second = Object::Create("second");
  Messages::Subscribe(first, "ping", [&](const Message& message) {
    trace.push_back("first:" + message.Data<std::string>());
    // Must come before the nested Send, or this handler would hear "inner" and send it again
    // without end. The second subscriber hears "inner" before "outer", as the nested Send finishes
    // first.
    Messages::Unsubscribe(first, "ping");
    Messages::Send("ping", "inner");
  });
  Messages::Subscribe(second, "ping",
                      [](const Message& message) { trace.push_back(message.Data<std::string>()); });
  Messages::Send("ping", "outer");
  EXPECT_EQ(TakeTrace(), "first:outer inner outer");

  Messages::SendLater(0.5f, "ping", {"late"});
  AfterSeconds(second, 0.5f, [] { trace.push_back("timer"); });
  // Both the subscription and the timer belong to this object, so neither the late message nor the
  // timer leaves a word.
  second->Destroy();
  StepSeconds(1);
  EXPECT_EQ(TakeTrace(), "");
}

}  // namespace
}  // namespace engine
