#include "engine/pool/pool.h"
#include "engine/shot/bullet.h"
#include "game/fight/backgrounds/change_background.h"
#include "tests/game/level/level_fixture.h"

namespace korvane {
namespace {

class TurnDesignTest : public LevelFixture {
 protected:
  // A level of one wave, whose one turn is this, indented under it.
  void SpawnTurn(std::string_view turn) {
    Spawn(fmt::format(R"(
    LevelManager: {{}}
    children:
      Wave:
        WaveManager: {{}}
        children:
          Turn:
{})",
                      turn));
  }
};

TEST_F(TurnDesignTest, GroupsSpawnInOrderAtTheirOffsets) {
  SpawnTurn(R"(
            position: [1, 0]
            TurnDesignOrlenda1:
              timeToNextEnemy: 0
              listMiniTurn:
                - {enemyPrefab: enemies/grub, enemyStartByNumber: false, enemyStartByPosition: true, startPosition: [[1, 0], [2, 0]]}
                - {enemyPrefab: enemies/stinger, number: 0, newSpeed: 9})");
  Step(3);
  ASSERT_EQ(LevelManager::aliveEnemy.size(), 3u);
  EXPECT_EQ(Enemy(1)->object->Position().x, 3);
  EXPECT_EQ(Enemy(2)->object->Position().x, 1);
  EXPECT_EQ(Enemy(2)->newSpeed, 9);
}

TEST_F(TurnDesignTest, AScriptedEnemyRunsItsChainAndThenItsNewPath) {
  Spawn("extends: fixtures/scripted_level");
  StepSeconds(0.4f);
  EXPECT_TRUE(LevelManager::aliveEnemy.empty());
  StepSeconds(3);
  const Ref<BaseEnemy> enemy = LevelManager::aliveEnemy.at(0);
  EXPECT_EQ(enemy->currentHP, 40);
  EXPECT_LT(glm::distance(enemy->object->Position2D(), Vec2(2, 1)), 0.01);
  EXPECT_EQ(Bullet::Supply().Spawned().size(), 2u);
  enemy->Die(EnemyKilledBy::Player);
  EXPECT_EQ(Pool::Named("ItemPool").Spawned().size(), 1u);
}

// A wave that only asks for a change of pace slows the scenery to the pace of a ship in place.
TEST_F(TurnDesignTest, AWaveThatAsksForAChangeOfPaceAloneSlowsTheSceneryToTheReadyPace) {
  Spawn("extends: battle/backdrop");
  SpawnTurn(R"(
            TurnDesignOrlenda1:
              changeDurationCamera: {changeSpeedCamera: true}
              listMiniTurn: [{enemyPrefab: enemies/grub, number: 1}])");
  Step(3);
  const Ref<ChangeBackground> backdrop = ChangeBackground::Instance();
  EXPECT_LT(backdrop->LoopDuration(false), 25.6f);
  StepSeconds(3.1f);
  EXPECT_FLOAT_EQ(backdrop->LoopDuration(false), 25.6f);
  EXPECT_NEAR(backdrop->LoopDuration(true), 21.5f, 0.05f);
}

}  // namespace
}  // namespace korvane
