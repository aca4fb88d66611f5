#include "game/bosses/world/swordsaint/sword_saint.h"
#include "engine/path/path_mover.h"
#include "game/fight/battle.h"
#include "tests/game/level/level_fixture.h"

namespace korvane {
namespace {

class SwordSaintTest : public LevelFixture {
 protected:
  void Summon() {
    StartLevel({"enemy: {extends: bosses/world/sword_saint, with: {hp: 9000}}, path: paths/boss/gate"});
    ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
    boss = LevelManager::aliveEnemy.at(0).As<BossSwordSaintAction>();
    ASSERT_TRUE(boss);
  }

  void Hit(int damage) const { boss->enemyCollisionBase->TakeDamage(damage, false); }

  Ref<BossSwordSaintAction> boss;
};

// Without the restore, a phase change after the shrink left the body at scale zero behind the big eye, and
// the path follower paused, until some later override ended.
TEST_F(SwordSaintTest, APhaseChangeInTheMiddleOfAnOverrideBringsTheBodyBackAndSendsItOnItsWay) {
  Summon();
  boss->StartBossAction();
  Hit(3100);  // phase 1, with its override
  ASSERT_EQ(boss->phase, 1);
  StepSeconds(7.5f);
  ASSERT_TRUE(boss->bigEye && boss->bigEye->object->IsActiveSelf());
  EXPECT_EQ(boss->object->LocalScale(), Vec3{0});
  Hit(3000);  // phase 2 in the middle of the first override
  ASSERT_EQ(boss->phase, 2);
  EXPECT_FALSE(boss->bigEye->object->IsActiveSelf());
  EXPECT_EQ(boss->object->LocalScale(), Vec3{1});
  // The new phase's own override opens afresh and stands the eye in again.
  StepSeconds(7.5f);
  EXPECT_TRUE(boss->bigEye->object->IsActiveSelf());
  EXPECT_EQ(boss->object->LocalScale(), Vec3{0});
}

TEST_F(SwordSaintTest, AWindThrushBladeSweepsOnceHoweverOftenItIsSent) {
  Summon();
  boss->WindThrush();
  StepSeconds(2.1f);
  ASSERT_TRUE(boss->windThrush);
  const Ref<BossSwordSaintWindThrushElement> blade = boss->windThrush->bossSwordSaintWindThrushElement.at(0);
  blade->WindThrushStep1();
  blade->WindThrushStep1();
  StepSeconds(0.5f);
  blade->WindThrushStep3();  // ends the one sweep that it has
  const Vec3 stopped = blade->object->Position();
  StepSeconds(0.5f);
  EXPECT_EQ(blade->object->Position(), stopped) << "no earlier sweep goes on";
}

TEST_F(SwordSaintTest, TheAimedSlashesCrossAtTheShip) {
  Summon();
  const Ref<Object> ship = Spawn("tag: player");
  ship->SetPosition({2, -3, 0});
  boss->Override_Step1();
  StepSeconds(0.1f);
  const Ref<BossSwordSlashingUltimate> ultimate = boss->slashingSword;
  ASSERT_TRUE(ultimate);
  StepSeconds(ultimate->timeDelay * ultimate->numberAction + 0.05f);
  int throughTheShip = 0;
  for (const auto& row : ultimate->listPoint) {
    for (const BossSwordSlashingUltimate::Point& line : row) {
      const Vec3 middle = (line.startPoint + line.endPoint) * 0.5f;
      if (glm::length(middle - ship->Position()) < 1e-3f) ++throughTheShip;
    }
  }
  EXPECT_EQ(throughTheShip, 2 * ultimate->numberAction);
}

}  // namespace
}  // namespace korvane
