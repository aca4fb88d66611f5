/*
 * Checks the animator by spawning a small gun from YAML and stepping it at 60 frames a second.
 * Triggers and parameters choose a state, the state moves named parts relative to their rest pose,
 * and its timed events call operations on components, which may set further triggers. A listener
 * writes down what it hears, so one string shows the order of events and state changes. Further
 * tests cover controllers that extend a shared one, frame animations, reported mistakes and idle
 * motion.
 */
#include "engine/animation/animator.h"

#include "engine/content/schema.h"
#include "engine/tween/appearance.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

// Serves in two roles: timed events call Hear on it, and the Fire state names it as its behaviour,
// which adds "<" on entering and ">" on leaving.
class ClipListener : public StateBehaviour {
 public:
  static void Describe(Schema<ClipListener>& s) { s.Base<Component>().Operations(OP(Hear)); }
  void Hear(std::string word) { heard += word; }
  void OnStateEnter(Animator&) override { heard += "<"; }
  void OnStateExit(Animator&) override { heard += ">"; }

  std::string heard;
};
REGISTER_COMPONENT(ClipListener);

// The barrel rests away from the origin and is mirrored, so that keys added to or multiplied with
// the rest pose can be told from keys that overwrite it.
constexpr char kGun[] = R"yaml(
ClipListener: {}
Animator:
  controller:
    parameters: {isOpen: false, lean: 0}
    ignores: [isStun]
    states:
      Idle: {on: isIdle, to: {Open: isOpen}, length: 0.5, loop: true, events: {0.25: ClipListener.Hear(i)}}
      WindUp:
        on: isAttack1
        length: 0.5
        keys: {Barrel: {y: [0, -1], scale: 2}, Flash: {active: [false, true]}}
        events: {0: ClipListener.Hear(a), 0.5: Animator.SetTrigger(isAttack2)}
        next: Idle
      Fire: {on: isAttack2, length: 0.25, behaviour: ClipListener, next: Idle}
      Open:
        to: {Idle: not isOpen}
        length: 1
        scrub: lean
        range: [-1, 1]
        keys: {Barrel: {x: [-4, 4], ease: Linear}}
children:
  Barrel: {position: [1, 3], scale: [-1, 1]}
  Flash: {active: false}
)yaml";

class AnimatorTest : public support::EngineTest {
 protected:
  const std::string& Heard() { return gun->GetComponent<ClipListener>()->heard; }

  // Must stay ahead of the next two members, which are initialised from it in the order of
  // declaration.
  Ref<Object> gun = Spawn(kGun);
  Ref<Object> barrel = gun->Find("Barrel");
  Ref<Animator> animator = gun->GetComponent<Animator>();
};

TEST_F(AnimatorTest, EventsChainTheStatesAndThePartsReturnToRest) {
  animator->SetTrigger("isAttack1");
  Step(30);
  // After half a second WindUp is at its end: the key -1 is added to the resting 3, and the scale
  // 2 multiplies -1 and 1, which keeps the mirroring.
  EXPECT_NEAR(barrel->LocalPosition().y, 2, 1e-3);
  EXPECT_EQ(barrel->LocalScale(), Vec3(-2, 2, 1));
  EXPECT_TRUE(gun->Find("Flash")->IsActiveSelf());
  Step();
  EXPECT_EQ(animator->CurrentState(), "Fire");
  // Fire lasts 15 frames, one of which has passed. The 60 frames after it are two rounds of Idle,
  // and each adds one "i".
  Step(14 + 60);
  EXPECT_EQ(Heard(), "a<>ii");
  EXPECT_EQ(barrel->LocalPosition(), Vec3(1, 3, 0));
  EXPECT_FALSE(gun->Find("Flash")->IsActiveSelf());

  // Idle has no keys for the barrel, so a position set from outside must stay.
  barrel->SetLocalPosition({0, 9, 0});
  Step();
  EXPECT_EQ(barrel->LocalPosition().y, 9);
}

// One trigger is used up per step; the second waits its turn and is not lost.
TEST_F(AnimatorTest, TriggersActInTheOrderTheyWereSet) {
  animator->SetTrigger("isAttack2");
  animator->SetTrigger("isIdle");
  Step();
  EXPECT_EQ(animator->CurrentState(), "Fire");
  Step();
  EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, ParametersChooseAndScrubAStateUntilTheObjectIsReused) {
  animator->SetBool("isOpen", true);
  animator->SetFloat("lean", 0.5f);
  Step(10);
  // Lean picks the point in the clip, not the time passed: 0.5 in the range -1 to 1 is three
  // quarters of the way, which is 2 between -4 and 4, added to the resting 1.
  EXPECT_FLOAT_EQ(barrel->LocalPosition().x, 3);
  gun->SetActive(false);
  // Set while the object is inactive, so it must be forgotten. The parts are at rest as soon as
  // the object is active again, and isOpen is cleared too, or Idle would lead back to Open.
  animator->SetTrigger("isAttack1");
  gun->SetActive(true);
  EXPECT_EQ(barrel->LocalPosition().x, 1);
  Step();
  EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, AnotherControllerStartsFromTheRestPose) {
  animator->Play("WindUp");
  Step(20);
  animator->SetController(
      FromContent<AnimatorController>(ParseYaml("states: {Up: {keys: {Barrel: {y: 1}}}}", "")));
  // The resting 3 plus 1, shown without a step. Starting from WindUp's half-finished pose would
  // give another height and leave the scale enlarged.
  EXPECT_EQ(barrel->LocalPosition().y, 4);
  EXPECT_EQ(barrel->LocalScale().y, 1);
}

TEST_F(AnimatorTest, ASharedControllerIsExtendedWithSpritesColoursAndSkins) {
  gun = Spawn(R"yaml(
ClipListener: {}
SpriteRenderer: {sprite: coin}
Animator:
  controller:
    extends: three_step_gun
    states:
      WindUp: {keys: {.: {sprite: [gem, star], color: ff0000}}, events: {0.4: ClipListener.Hear(now)}}
    skins: {E2: {.: logo}}
)yaml");
  animator = gun->GetComponent<Animator>();
  animator->SetSkin("E2");
  animator->SetTrigger("isAttack1");
  // 24 frames are 0.4 seconds, just when the added event is due. The growth checked below is not
  // among the keys given here, so it comes from the extended controller.
  Step(24);
  EXPECT_EQ(Heard(), "now");
  EXPECT_EQ(Appearance::Sprite(*gun), "star");
  EXPECT_EQ(Appearance::Tint(*gun), Color::Rgb(0xff0000));
  EXPECT_GT(gun->LocalScale().x, 1.1f);
  animator->Rebind();
  // The skin has become the rest look: rebinding goes back to logo, not to the coin that the
  // renderer began with.
  EXPECT_EQ(Appearance::Sprite(*gun), "logo");
  EXPECT_EQ(Appearance::Tint(*gun), kWhite);
}

TEST_F(AnimatorTest, FramesGoOnInAPausedGameOnlyInsideAPanel) {
  const Ref<Object> world = Spawn("{SpriteRenderer: {}, FrameAnimation: {prefix: sky}}");
  const Ref<Object> widget = Spawn("{Image: {}, FrameAnimation: {prefix: sky}}", Spawn("Panel: {}"));
  Time::SetScale(0);
  Step(60);
  EXPECT_EQ(Appearance::Sprite(*world), "sky_01");
  EXPECT_EQ(Appearance::Sprite(*widget), "sky_11");
}

TEST_F(AnimatorTest, MistakesAreReported) {
  // Listed under ignores, so it passes in silence, whereas the misspelt name after it is reported.
  animator->SetTrigger("isStun");
  EXPECT_EQ(TakeFaults(), "");
  animator->SetTrigger("isAtack1");
  EXPECT_NE(TakeFaults().find("isAtack1"), std::string::npos);

  const std::pair<std::string, std::string> cases[] = {
      {"keys: {Wing: {y: 1}}", "Wing"},
      {"keys: {.: {turn: 1}}", "turn"},
      {"length: 1, events: {0.5: Animator.Explode}", "Explode"},
      {"length: 1, events: {2: Animator.Rebind}", "outside"},
      {"next: Gone", "Gone"},
      {"on: not isOpen", "isOpen"},
      {"behaviour: ClipListener", "ClipListener"},
  };
  for (const auto& [state, word] : cases) {
    // Each case is the body of one state in an otherwise plain controller, and the fault must name
    // the word that is wrong.
    Guarded(nullptr, [&] { Spawn("Animator: {controller: {states: {Idle: {" + state + "}}}}"); });
    EXPECT_NE(TakeFaults().find(word), std::string::npos) << state;
  }
}

TEST_F(AnimatorTest, IdleMotionLeavesNoTraceWhenItStops) {
  const Ref<Object> foe =
      Spawn("{position: [0, 2], scale: 2, IdleMotion: {bob: [0.5, 1], flap: [0.5, 0.5]}}");
  // A quarter of the one-second bob is its peak, 0.5 above 2. The flap takes half a second, so it
  // is halfway and has shrunk the width from 2 to 1.
  Step(15);
  EXPECT_NEAR(foe->Position().y, 2.5, 1e-3);
  EXPECT_NEAR(foe->LocalScale().x, 1, 1e-3);
  foe->SetActive(false);
  EXPECT_NEAR(foe->Position().y, 2, 1e-5);
  EXPECT_EQ(foe->LocalScale().x, 2);
}

}  // namespace
}  // namespace engine
