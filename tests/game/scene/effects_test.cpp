/*
 * Builds small object trees from YAML, advances the engine by frames or seconds, and reads back
 * positions, alphas, widths, tile offsets and particle counts. Shakes, banners and background
 * speed are driven through static entry points rather than through the spawned objects, so the
 * matching template has to be spawned first. Time::SetScale(0) stops game time while stepping goes
 * on, which shows which effects run regardless of it. Where a test loops over cases on one scene,
 * each pass must let its effects run out, or put the time scale back, before the next begins.
 */
#include <gmock/gmock.h>

#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/pool/pool.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/local_clock.h"
#include "engine/tween/appearance.h"
#include "engine/tween/tween_components.h"
#include "engine/ui/screen_reader.h"
#include "game/fight/backgrounds/change_background.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/effects/shake_camera.h"
#include "game/fight/main_scene.h"
#include "game/scene/backgrounds/parallax.h"
#include "kit/const.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using EffectsTest = support::EngineTest;

TEST_F(EffectsTest, OverlappingShakesLeaveTheBackdropInPlaceAndTheFlashHidden) {
  Spawn("extends: battle/effects");
  const Ref<Object> backdrop = Spawn("extends: battle/backdrop");
  Step();
  ShakeCamera::DoShakeCamera();
  Step(5);
  // Proves that the first shake really moved the backdrop and is still running when the second
  // starts; without it the final check against zero could pass with no shake at all.
  EXPECT_NE(backdrop->Position2D(), Vec2(0));
  ShakeCamera::DoShake();
  // The second shake has to settle and hide its flash even though game time stands still from
  // here.
  Time::SetScale(0);
  StepSeconds(1);
  EXPECT_EQ(backdrop->Position2D(), Vec2(0));
  EXPECT_FALSE(Scenes::FindByName("fxLighObj"));
}

// A skill may be used as a banner shows, the victory's, a boss's warning or the start's: its caption lies
// clear of each, from the first frames of its entrance on.
TEST_F(EffectsTest, TheSkillsCaptionLiesClearOfEveryBanner) {
  Spawn("extends: battle/effects");
  for (const auto banner : {&EffectList::fxVictory, &EffectList::warningBoss, &EffectList::fxStartLevel}) {
    EffectList::Show(banner, 2);
    EffectList::Show(&EffectList::activeSkillText, 1);
    for (int frame = 0; frame < 30; ++frame) {
      Step();
      // Only audit entries naming the caption fail the test; other layout findings are let
      // through. The assertion stops at the first bad frame, and the message gives its number.
      ASSERT_THAT(ScreenReader::AuditLayout(),
                  testing::Not(testing::Contains(testing::HasSubstr("activeSkillText"))))
          << "frame " << frame;
    }
    StepSeconds(2);
  }
}

// The flag picks the layer: false reads the speed set by the first argument, true the second. Loop
// time is inversely proportional to speed: for the first layer 25.6 s at speed 2 and 12.8 s at
// speed 4, so their product stays 51.2.
TEST_F(EffectsTest, TheBackgroundLoopsFastWhileTheShipFliesInAndSlowlyOnceItIsReady) {
  Spawn("extends: battle/backdrop");
  Step();
  const Ref<ChangeBackground> backdrop = ChangeBackground::Instance();
  EXPECT_FLOAT_EQ(backdrop->LoopDuration(false), 6.4f);
  EXPECT_NEAR(backdrop->LoopDuration(true), 5.09f, 0.01f);
  // The third argument is the length of the change in seconds. After 1 s the loop time lies
  // strictly between 6.4 and 25.6, and after 4 s, past the 3.6, it has arrived.
  backdrop->SetSpeedMoveBackGround(backdrop->speedBgReady, backdrop->speedDecorReady, 3.6f);
  StepSeconds(1);
  EXPECT_GT(backdrop->LoopDuration(false), 6.4f);
  EXPECT_LT(backdrop->LoopDuration(false), 25.6f);
  StepSeconds(3);
  EXPECT_FLOAT_EQ(backdrop->LoopDuration(false), 25.6f);
  EXPECT_NEAR(backdrop->LoopDuration(true), 21.5f, 0.05f);
  EXPECT_FLOAT_EQ(backdrop->LayerSpeed(false), 2);
  // A length of zero takes effect at once, with no step in between. The second layer is stopped
  // here, so its speed is checked rather than a loop time, which would mean dividing by zero.
  backdrop->SetSpeedMoveBackGround(4, 0, 0);
  EXPECT_FLOAT_EQ(backdrop->LoopDuration(false), 12.8f);
  EXPECT_EQ(backdrop->LayerSpeed(true), 0);
}

TEST_F(EffectsTest, TheSkyCoversTheScreenAtAnyPace) {
  const Ref<Object> backdrop = Spawn("extends: battle/backdrop");
  Step();
  // At 51.2 / 400 a loop lasts about 0.128 s, so the two sky sprites wrap many times during the
  // run and a gap at the wrap would show.
  ChangeBackground::Instance()->SetSpeedMoveBackGround(400, 0, 1);
  for (int frame = 0; frame < 300; ++frame) {
    Step();
    const Rect one = backdrop->Find("Sky1")->GetComponent<SpriteRenderer>()->WorldBounds();
    const Rect other = backdrop->Find("Sky2")->GetComponent<SpriteRenderer>()->WorldBounds();
    // Two opposite corners and the centre are sampled. Either sprite may cover a point, since the
    // seam between them travels across the screen.
    for (const Vec2 point : {Vec2(3.6, 6.4), Vec2(0), Vec2(-3.6, -6.4)}) {
      ASSERT_TRUE(one.Contains(point) || other.Contains(point));
    }
  }
}

TEST_F(EffectsTest, TimedEffectsGoWhenTheirTimeIsUp) {
  Pool& pool = Pool::Named(Const::explosiveName);
  // Each effect is checked at 0.9 s and at 1.1 s, which pins its life to about one second;
  // DestroyThisTime has to reach that with no setting given.
  for (const char* effect :
       {"EffectDespawn: {timeDelay: 1}", "EffectDespawnBase: {timeDespawn: 1}", "DestroyThisTime: {}"}) {
    const Ref<Object> spawned = pool.Spawn(Template::FromValue(ParseYaml(effect, "effect")), Vec3{0});
    StepSeconds(0.9f);
    EXPECT_TRUE(pool.IsSpawned(spawned)) << effect;
    StepSeconds(0.2f);
    EXPECT_FALSE(pool.IsSpawned(spawned)) << effect;
  }
}

TEST_F(EffectsTest, ALinePulsesBetweenItsWidthsAndKeepsItsPattern) {
  const Ref<Object> beam = Spawn(R"(
    rotation: 40
    LineRenderer: {points: [[0, 0], [0, 8]]}
    LineRendererEffect: {typeEffect: Scale, startWidth: 0.1, endWidth: 0.2}
    LineControllTexture: {}
    children: {Sign: {RotationChild: {}}})");
  const Ref<LineRenderer> line = beam->GetComponent<LineRenderer>();
  // Both extremes must be reached, the wide one first, so a width that only grows or stays fixed
  // fails.
  EXPECT_TRUE(StepUntil([&] { return line->width > 0.19f; }, 0.2f));
  EXPECT_TRUE(StepUntil([&] { return line->width < 0.11f; }, 0.2f));
  EXPECT_EQ(line->textureScale, 2);
  // The child stays upright although its parent is turned by 40 degrees. DeltaAngle makes a
  // reading just under 360 count as close to 0.
  EXPECT_NEAR(DeltaAngle(beam->Find("Sign")->Angle(), 0), 0, 0.01);
}

TEST_F(EffectsTest, MapLayersFollowTheScrollAtTheirOwnSpeeds) {
  const Ref<Object> map = Spawn(R"(
    ParallaxScrollController: {parallaxObjects: [./Rocks, ./Stars]}
    children:
      Rocks: {ParallaxGameobject: {speed: 0.5}}
      Stars: {SpriteRenderer: {sprite: stars_far}, ParallaxMaterial: {speed: 0.25}}
      Dust: {SpriteRenderer: {sprite: stars_near}, ParallaxStopWhenTapScreen: {speed: 1}}
      Planet: {ParallaxPlanet: {}})");
  // A scroll of 4 moves Rocks by 4 * 0.5 = 2, while Stars shifts its texture by 4 * 0.25 = 1. Dust
  // is not in the controller's list: it drifts by itself at 1 per second, hence the tolerance on
  // its check.
  map->GetComponent<ParallaxScrollController>()->DoParalax({0, 4});
  map->GetComponentInChildren<ParallaxPlanet>()->DoParallaxUp({0, -30}, -5, 10);
  StepSeconds(1);
  EXPECT_EQ(map->Find("Rocks")->Position().y, 2);
  EXPECT_EQ(map->Find("Stars")->GetComponent<SpriteRenderer>()->tileOffset.y, 1);
  EXPECT_NEAR(map->Find("Dust")->GetComponent<SpriteRenderer>()->tileOffset.y, 1, 0.05);
  EXPECT_EQ(map->Find("Planet")->Position().y, -20);
}

TEST_F(EffectsTest, OneOfSeveralBackgroundsIsBuiltAndFitted) {
  // Both entries share a name and differ only in the active flag. FindByName passes over inactive
  // objects, so the check holds for either choice only if the one built is switched on.
  Spawn(
      "RandomBGForMap: {listBG: [{name: Sky, active: false, ScrollBackground: {}}, {name: Sky, "
      "ScrollBackground: {}}]}");
  EXPECT_EQ(Scenes::FindByName("Sky")->Scale().y, 1280);
}

// The jolt's flash stands while the jolt lasts and fades once it ends, as when a rumble cuts it short, and it
// is gone half a second after that end.
TEST_F(EffectsTest, TheFlashStandsThroughTheJoltAndGoesHalfASecondAfterIt) {
  const Ref<Object> effects = Spawn("extends: battle/effects");
  const Ref<Object> backdrop = Spawn("extends: battle/backdrop");
  Step();
  const Ref<Object> flash = effects->FindDescendant("fxLighObj");
  // The alpha before any fade; a lower reading later means that the fade has begun.
  const float standing = flash->GetComponent<AlphaTween>()->from;
  const struct {
    bool rumbleAfter;
    float seconds;
    bool shown;
    bool fading;
  } cases[] = {
      {false, 0.1f, true, false}, {false, 0.4f, true, true}, {false, 0.7f, false, false},
      {true, 0.1f, true, true},   {true, 0.45f, true, true}, {true, 0.6f, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "rumble " << c.rumbleAfter << ", " << c.seconds << " s");
    ShakeCamera::DoShake();
    if (c.rumbleAfter) {
      Step(2);
      ShakeCamera::DoShakeCamera();
    }
    StepSeconds(c.seconds);
    EXPECT_EQ(flash->IsActiveSelf(), c.shown);
    // Alpha is compared only while the flash is shown, so the fading value of a hidden row has no
    // effect.
    if (c.shown) EXPECT_EQ(Appearance::Alpha(*flash) < standing, c.fading);
    StepSeconds(2);
  }
  // Six jolts, three of them cut short, must leave no offset behind.
  EXPECT_EQ(backdrop->Position2D(), Vec2(0));
}

// With the game stopped, only the time sphere's own steps emit. It steps a looping system at any pace of the
// player's clock but the slowed one of 0.05, and any other only below that; the player's pause holds it, and
// the level's end, which leaves its particles under the popups, does not.
TEST_F(EffectsTest, TheTimeSphereRunsItsParticlesInRealTimeByThePlayersClock) {
  const struct {
    bool loop;
    float playerScale;
    bool emits;
    bool isFinished = false;
    bool isPaused = false;
  } cases[] = {
      {true, 1, true},
      {true, 0.05f, false},
      {true, 0, true},
      {false, 1, false},
      {false, 0.05f, false},
      {false, 0, true},
      {true, 0, true, true, false},
      {true, 0, false, false, true},
  };
  const Ref<MainScene> scene = Spawn("MainScene: {}")->GetComponent<MainScene>();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << ", player clock " << c.playerScale
                                    << ", finished " << c.isFinished << ", paused " << c.isPaused);
    scene->gameFinished = c.isFinished;
    scene->gameStopping = c.isPaused;
    // Doubled braces come out as single ones in the YAML. Duration and lifetime both outlast the
    // half second stepped, so a count of zero means that nothing was emitted, not that particles
    // had already died.
    const Ref<Object> sphere = Spawn(
        fmt::format("{{ParticleSystem: {{sprite: fx_star, loop: {}, duration: 5, rate: 20, lifetime: 5}}, "
                    "EffectTimeSphere: {{}}}}",
                    c.loop));
    Clocks::SetScale("Player", c.playerScale);
    Time::SetScale(0);
    StepSeconds(0.5f);
    EXPECT_EQ(sphere->GetComponent<ParticleSystem>()->ParticleCount() > 0, c.emits);
    // Game time runs again before the next sphere is spawned, so each row starts from the same
    // state.
    Time::SetScale(1);
    sphere->Destroy();
  }
}

}  // namespace
}  // namespace korvane
