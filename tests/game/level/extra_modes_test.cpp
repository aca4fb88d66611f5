#include "core/save/vell_cache_game.h"
#include "engine/render/sprite_renderer.h"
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
  EXPECT_NEAR(progress(), 0.5f, 0.02f);

  craft->SetActive(false);
  craft->SetActive(true);
  stay(0, 1);
  EXPECT_NEAR(progress(), 0.25f, 0.02f);
}

TEST_F(RescueCraft, TheTwentyFourthWaveEndsTheRescue) {
  GameContext::modeGamePlay = Mode::Extra;
  VellCacheGame::SetTypeModeExtraAircraft(Mode_Extra::Rescue);
  LoadScene("RescueLevel");
  StepSeconds(5);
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
  LevelManager::OnNextWave.Raise(4);
}

}  // namespace
}  // namespace korvane
