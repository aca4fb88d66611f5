/*
 * Fires the boss's paired lasers by calling its skill directly, then samples the beams' angles,
 * whether they show and whether the boss is held on its path.
 */
#include "game/bosses/world/octopus/octopus.h"

#include "engine/path/path_mover.h"
#include "game/enemies/lasers/enemy_laser_reflect.h"
#include "tests/game/level/level_fixture.h"

namespace korvane {
namespace {

class DevilOctopusTest : public LevelFixture {};

TEST_F(DevilOctopusTest, ItsBeamsAreMirrorImagesAndItMovesAgainThreeSecondsAfterThey) {
  StartLevel(
      {R"(enemy: {extends: bosses/world/devil_octopus, with: {hp: 100000}, BossDevilOctopusAction: {phaseData: [
      {hpPercent: 100, listActionInPhase: [{actionName: Skill4, dataExtra: [60]}]}]}}, path: paths/boss/entrance)"});
  // The level may take some steps to bring the boss in, and at(0) below needs a filled list.
  ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
  const Ref<BossDevilOctopusAction> boss = LevelManager::aliveEnemy.at(0).As<BossDevilOctopusAction>();
  const Ref<Object> left = boss->object->Find("Body/LaserL");
  const Ref<Object> right = boss->object->Find("Body/LaserR");
  boss->Skill4("Skill4");
  Step();
  // Angle() gives -120 as 240; 240 and 300 lie 30 degrees either side of 270, hence mirror images.
  EXPECT_NEAR(left->Angle(), 240, 0.01f) << "-120";
  EXPECT_NEAR(right->Angle(), 300, 0.01f) << "-60";
  EXPECT_TRUE(left->GetComponent<EnemyLaserReflect>()->IsShowLaser());
  EXPECT_TRUE(boss->M_SplineMove()->IsPaused());
  StepSeconds(2.6f);
  EXPECT_FALSE(right->GetComponent<EnemyLaserReflect>()->IsShowLaser());
  // 2.6 + 0.5 makes 3.1 s since the first step, just past the three-second hold.
  StepSeconds(0.5f);
  EXPECT_FALSE(boss->M_SplineMove()->IsPaused());
}

}  // namespace
}  // namespace korvane
