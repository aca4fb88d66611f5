/*
 * Runs a boss with timed phases on a started level and reads its phase beside the timer label of
 * the boss bar, to show that time moves it on and damage does not.
 */
#include "game/bosses/world/birdbrain/bird_brain.h"

#include "engine/ui/label.h"
#include "game/scene/hud/panel_boss_healbar.h"
#include "tests/game/level/level_fixture.h"

namespace korvane {
namespace {

class BirdBrainTest : public LevelFixture {};

TEST_F(BirdBrainTest, ItsPhasesFollowTheClockOnTheHudWhateverItsHitPoints) {
  Spawn("extends: hud/boss_bar");
  StartLevel(
      {R"(enemy: {extends: bosses/world/bird_brain, with: {hp: 100000}, BossBirdBrainPhaseTime: {phaseData: [
      {timeInPhase: 20, listActionInPhase: [{actionName: A}]},
      {timeInPhase: 40, listActionInPhase: [{actionName: B}]}]}}, path: paths/boss/entrance)"});
  ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
  const Ref<BossBirdBrainPhaseTime> boss = LevelManager::aliveEnemy.at(0).As<BossBirdBrainPhaseTime>();
  const Ref<Label> timer = PanelBossHealbar::Instance()->lTimerBossEvent;
  boss->StartBossAction();
  boss->enemyCollisionBase->TakeDamage(90000, false);
  StepSeconds(19.5f);
  EXPECT_EQ(boss->phase, 0) << "hits never change it";
  // Half a second of the 20 s is left here, and the label shows 1 rather than 0.
  EXPECT_EQ(timer->Text(), "Time: 1");
  StepSeconds(1);
  EXPECT_EQ(boss->phase, 1);
  EXPECT_EQ(timer->Text(), "Time: 40") << "the new phase shows its own time";
  // This brings the fight to 65.5 s, past the 60 s that both phases last together.
  StepSeconds(45);
  EXPECT_EQ(boss->phase, 1) << "it stays in its last phase";
}

}  // namespace
}  // namespace korvane
