/*
 * Builds small levels from scene text, lets frames pass, and then looks at what the turns have put
 * into LevelManager::aliveEnemy, the pools and the backdrop. The fixture wraps the text of a turn
 * in a level with one wave, so most tests write just the turn. Spawning happens as frames pass, so
 * a test steps before it reads the list.
 */
#include <algorithm>

#include "core/save/cache_game.h"
#include "engine/pool/pool.h"
#include "engine/shot/bullet.h"
#include "game/fight/backgrounds/change_background.h"
#include "game/fight/battle.h"
#include "game/fight/items/item_controller.h"
#include "kit/const.h"
#include "tests/game/level/level_fixture.h"

namespace korvane {
namespace {

class TurnDesignTest : public LevelFixture {
 protected:
  // A level of one wave, whose one turn is this, indented under it.
  void SpawnTurn(std::string_view turn) {
    // This text is a format string, so its own braces are doubled, while the turn goes in as an
    // argument and keeps single ones. The turn's lines need twelve spaces, two more than the Turn
    // key, or they would not be read as its content.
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
  // Offsets add to the turn's own position, 1 + 2 = 3. The stinger names no offset and stands at
  // the turn's 1, and its number of 0 still yields one enemy.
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

// The player's kill leaves a gem, as far as the mode and the day's bound on the gems of fights allow.
TEST_F(TurnDesignTest, AShotDownSkirmisherLeavesAGemThatTheDayCounts) {
  struct Case {
    Mode mode;
    int gemsToday;
    EnemyKilledBy killedBy;
    int gems;
  };
  // One skirmisher is spawned for each case, so a new case needs another start position below. At
  // 29 the day's bound of 30 is not yet reached, which leaves the killer as the reason for no gem.
  const Case kCases[] = {
      {Mode::Campaign, 0, EnemyKilledBy::Player, 1},
      {Mode::Campaign, 29, EnemyKilledBy::DeadZone, 0},
      {Mode::Campaign, 30, EnemyKilledBy::Player, 0},
      {Mode::TryPlane, 0, EnemyKilledBy::Player, 0},
  };
  SpawnTurn(R"(
            TurnDesign:
              timeToNextEnemy: 0
              path: {Path: {points: [[0, 0], [0, -1]]}}
              listMiniTurn:
                - {enemyPrefab: enemies/chargers/skirmisher, startPosition: [[-2, 0], [-1, 0], [1, 0], [2, 0]]})");
  Step(3);
  // A copy, so that the index of a case keeps pointing at its own skirmisher whatever a death does
  // to the live list.
  const std::vector<Ref<BaseEnemy>> skirmishers = LevelManager::aliveEnemy;
  ASSERT_EQ(skirmishers.size(), std::size(kCases));
  Pool& items = Pool::Named(Const::itemPoolName);
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    GameContext::modeGamePlay = c.mode;
    CacheGame::SetNumGemGetToday(c.gemsToday);
    skirmishers[i]->Die(c.killedBy);
    const int gems = static_cast<int>(std::ranges::count_if(items.Spawned(), [](const Ref<Object>& item) {
      return item->GetComponent<ItemController>()->typeItem == "Gem";
    }));
    EXPECT_EQ(gems, c.gems) << i;
    EXPECT_EQ(CacheGame::GetNumGemGetToday(), c.gemsToday + c.gems) << i;
    // The count above takes in whatever the pool still has out, so a gem left from the first case
    // would be counted again in the next.
    items.DespawnAll();
  }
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
  // A longer loop is slower scenery. The change is gradual: after three frames the loop is still
  // short of 25.6, and about three seconds later it has arrived there.
  EXPECT_LT(backdrop->LoopDuration(false), 25.6f);
  StepSeconds(3.1f);
  EXPECT_FLOAT_EQ(backdrop->LoopDuration(false), 25.6f);
  EXPECT_NEAR(backdrop->LoopDuration(true), 21.5f, 0.05f);
}

}  // namespace
}  // namespace korvane
