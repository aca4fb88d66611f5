/*
 * Feeds a WaveCacheManager with a small stock of waves, grubs at hard level 1 and two bosses at
 * hard level 5, and checks which waves it gives and how strong their enemies are. Rows of hard
 * levels with a factor drive an endless run, a match list may replace them, and a boss assault is
 * drawn as data without being played. The last test covers reading and writing level records on
 * its own.
 */
#include "core/save/hask_cache_game.h"
#include "game/fight/battle.h"
#include "game/fight/wave_manager.h"
#include "game/level/boss_assault/data_boss_assault.h"
#include "game/level/wave_lists/level_loader.h"
#include "game/level/wave_lists/wave_cache_manager.h"
#include "online/pvp_data_helper.h"
#include "tests/game/level/level_fixture.h"

namespace korvane {
namespace {

class WaveCacheTest : public LevelFixture {
 protected:
  static std::string Wave(std::string_view enemy) {
    // The doubled braces become single ones around the enemy, whose text is passed in finished.
    // The boss text below goes through a format of its own first, which is why its braces are
    // doubled as well.
    return fmt::format(
        "{{WaveManager: {{}}, children: {{Turn: {{Squad: {{enemy: {}, after: 0.1, path: "
        "paths/descend}}}}}}}}",
        enemy);
  }

  void Stream(bool isEndless, std::string_view rows) {
    const std::string grub = Wave("{extends: enemies/grub, EnemyAction2017: {isGetData: false, maxHP: 100}}");
    const auto boss = [](int hp) {
      return Wave(fmt::format("{{extends: enemies/ram, BossAssaultInfo: {{maxHP: {}}}}}", hp));
    };
    Spawn("{DataRemoteEnemy: {}, EffectList: {}}");
    level = Spawn("LevelManager: {}")->GetComponent<LevelManager>();
    cache =
        Spawn(fmt::format("WaveCacheManager: {{isEndless: {}, zigZags: {}, wavePrefabos: [{{hardLevel: 1, "
                          "gos: [{}]}}, {{hardLevel: 5, gos: [{}, {}]}}]}}",
                          isEndless, rows, grub, boss(700), boss(900)))
            ->GetComponent<WaveCacheManager>();
  }

  Ref<WaveCacheManager> cache;
};

TEST_F(WaveCacheTest, EachRowScalesTheFirstSeenHitPointsOfAPooledEnemy) {
  Stream(true, R"([["1,1", 1], ["1,1,1", 1.5]])");
  // The factor applies to the original 100 and not to what the last use left behind. Otherwise a
  // pooled grub would climb from 150 to 225, and the closing 100 would still be 150.
  for (const int hitPoints : {100, 100, 100, 150, 150, 150, 100}) {
    ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); }));
    EXPECT_EQ(Enemy()->currentHP, hitPoints);
    Kill(Enemy());
    Step();
  }
}

TEST_F(WaveCacheTest, AnUnusableListOfAMatchStillGivesWaves) {
  // The three lists fail in different ways: text that is no JSON, a list without entries, and an
  // entry whose hard level is not in stock and whose index is negative.
  for (const char* list :
       {"nonsense", R"({"miniDatas":[]})", R"({"miniDatas":[{"difficulty":9,"index":-4}]})"}) {
    PvPDataHelper::Instance().SetDataForPvP(list);
    Stream(false, R"([["1", 1]])");
    ASSERT_TRUE(StepUntil([] { return !LevelManager::aliveEnemy.empty(); })) << list;
    EXPECT_EQ(Enemy()->maxHP, 100);
    cache->object->Destroy();
    level->object->Destroy();
    Step();
    // The list is static and outlives the level. An entry left in it would satisfy the next wait
    // at once, before the new stream had given a wave.
    LevelManager::aliveEnemy.clear();
  }
}

TEST_F(WaveCacheTest, ABossAssaultNeverDrawsTheLastRunsBossAgain) {
  Stream(true, R"([["1,1,1,1,5", 1]])");
  // With two bosses in stock, ruling out the previous one leaves a single choice, so after the
  // first draw the order is fixed. The record is read after the draw, as it must name the boss
  // just drawn.
  for (const int maxHp : {900, 700, 900}) {
    const DataForLevel waves = DataForLevel::CreateFromData(cache->GetRandomZigZagBossAssault());
    const auto bosses =
        DataBossAssault::CreateFromData(HaskCacheGame::GetDataBossAssault()).miniDataBossAssaults;
    ASSERT_EQ(bosses.size(), 1u);
    EXPECT_EQ(bosses[0].indexBoss, waves.miniDatas.at(4).index);
    EXPECT_EQ(bosses[0].currentHp, maxHp);
  }
}

TEST_F(WaveCacheTest, ALevelRecordReadsBackAndAMissingFileGivesNothing) {
  const std::string json = LevelLoader::ExportDataString(LevelData{{{.enemy_name = "grub", .time = 2}}});
  EXPECT_EQ(LevelLoader::ParserDataFromJsonString<LevelData>(json).value().enemies.at(0).time, 2);
  EXPECT_FALSE(LevelLoader::ParserDataFromTxtFile<LevelData>("absent"));
}

}  // namespace
}  // namespace korvane
