/*
 * Covers the rescue craft's ring and the black hole, two features of the extra modes. Time is
 * stepped to fill, drain or shrink their rings, and the level runner's wave event is raised by
 * hand, so no real waves have to be fought.
 */
#include "core/save/vell_cache_game.h"
#include "engine/base/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_components.h"
#include "game/fight/level_manager.h"
#include "game/level/extra_modes/black_hole.h"
#include "tests/game/player/player_fixture.h"

namespace korvane {
namespace {

using RescueCraft = PlayerFixture;

TEST_F(RescueCraft, TheRingDrainsOutsideAndAReusedCraftStartsEmpty) {
  Fly();
  const Ref<Object> craft = Spawn("extends: extra_modes/rescue_craft");
  const auto progress = [&] {
    return craft->Find("Circle/uISpriteFulled")->GetComponent<SpriteRenderer>()->fillAmount;
  };
  const auto stay = [&](float distance, float seconds) {
    craft->SetPosition(Ship().object->Position() + Vec3{0, distance, 0});
    StepSeconds(seconds);
  };
  stay(0, 3);
  stay(5, 1);
  // The ring gains a quarter a second near the ship and loses as much away from it: 0.75 after
  // three seconds, 0.5 after one more.
  EXPECT_NEAR(progress(), 0.5f, 0.02f);

  craft->SetActive(false);
  craft->SetActive(true);
  stay(0, 1);
  // Had the 0.5 outlived the switch off and on, this would read 0.75.
  EXPECT_NEAR(progress(), 0.25f, 0.02f);
}

TEST_F(RescueCraft, TheTwentyFourthWaveEndsTheRescue) {
  GameContext::modeGamePlay = Mode::Extra;
  VellCacheGame::SetTypeModeExtraAircraft(Mode_Extra::Rescue);
  LoadScene("RescueLevel");
  StepSeconds(5);
  // Waves are told from 0, so 22 is the twenty-third and 23 the twenty-fourth.
  LevelManager::OnNextWave.Raise(22);
  EXPECT_FALSE(IsLevelFinished());
  LevelManager::OnNextWave.Raise(23);
  EXPECT_TRUE(IsLevelFinished());
}

using BlackHole = support::EngineTest;

TEST_F(BlackHole, ClosesWithItsLastRingAndHearsNoWavesOfALaterLevel) {
  GameContext::modeGamePlay = Mode::Extra;
  LoadScene("Airfield");
  const Ref<Object> hole = Spawn("{extends: extra_modes/black_hole, position: [3, 3]}");
  StepSeconds(10);
  hole->GetComponent<CircleScaleSurvivalMode>()->EndCircleScale();
  EXPECT_TRUE(StepUntil([&] { return !hole->IsActiveSelf(); }, 12));
  LoadScene("Airfield");
  // The first hole went with its scene; if it were still subscribed, this event would reach it.
  LevelManager::OnNextWave.Raise(4);
}

// A pace of wave 3 is taken up as the runner tells of the second wave, and only in the survival mode; each
// wave told goes to the log as an error line.
TEST_F(BlackHole, TakesUpAPaceOneWaveEarlyInTheSurvivalModeAlone) {
  GameContext::modeGamePlay = Mode::Extra;
  LoadScene("Airfield");
  const struct {
    Mode_Extra mode;
    std::vector<std::string> logged;
    // The pace set for wave 5 lies beyond the two waves told and must not show in the result.
    float secondsOfGrowth;
  } cases[] = {{Mode_Extra::Survive, {"1", "2"}, 8}, {Mode_Extra::Rescue, {}, 11}};
  for (const auto& [mode, logged, secondsOfGrowth] : cases) {
    VellCacheGame::SetTypeModeExtraAircraft(mode);
    const Ref<Object> hole =
        Spawn("{extends: extra_modes/black_hole, CircleScaleSurvivalMode: {paces: [[3, 4], [5, 1]]}}");
    StepSeconds(3);
    std::vector<std::string> errors;
    Log::SetObserver([&](Log::Level level, std::string_view line) {
      if (level == Log::Level::Error) errors.emplace_back(line);
    });
    LevelManager::OnNextWave.Raise(0);
    LevelManager::OnNextWave.Raise(1);
    // The observer writes into a list local to this round, so it must be removed before the list
    // goes.
    Log::SetObserver(nullptr);
    EXPECT_EQ(errors, logged);
    // Rings that are switched off at this moment must have the new pace too.
    for (const auto& ring : hole->GetComponentsInChildren<CircleScaleElementSurvivalMode>(Inactive::Include))
      EXPECT_EQ(ring->GetComponent<ScaleTween>()->duration, secondsOfGrowth) << EnumName(mode);
    hole->Destroy();
    Step();
  }
}

}  // namespace
}  // namespace korvane
