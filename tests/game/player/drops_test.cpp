/*
 * Makes an enemy's drops fall through EnemyDropItem and counts what lies in the item pool
 * afterwards, by typeItem. The hoard has such high rates that chance plays no part, so what is
 * missing from a harvest was held back by the mode, the place or a limit. Limits and modes live in
 * global state, which the tests set before they harvest. The later tests look at the parts
 * underneath: the split into coins, the gold bounds by world, the engine stars and the item
 * damage.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "core/save/cache_game.h"
#include "core/save/sorn/event_progress.h"
#include "engine/base/log.h"
#include "engine/pool/pool.h"
#include "game/fight/data_change_ui.h"
#include "game/fight/items/coin_mix.h"
#include "game/fight/items/damage_bullet_item_config.h"
#include "game/fight/items/enemy_drop_item.h"
#include "game/fight/items/item_controller.h"
#include "game/fight/level_manager.h"
#include "kit/const.h"
#include "tests/game/player/player_fixture.h"

namespace korvane {
namespace {

using Counts = std::map<std::string, int>;
using testing::ElementsAre;

class DropsTest : public PlayerFixture {
 protected:
  // Sure to drop one of each kind.
  Ref<EnemyDropItem> SpawnHoard(float x = 0) {
    const Ref<Object> hoard = Spawn(R"(
      EnemyDropItem:
        {rateDropCoin: 100, valueDropMin: 1, valueDropMax: 1, coinCopperPrefab: items/coin_copper,
         valueDropGemMin: 1, valueDropGemMax: 1, gemPrefab: items/gem, listRateItemDrop: [[items/power_up, 100]],
         listRateCardDrop: [[items/card_plane1, 100]], listRateItemBulletDrop: [[items/laser, 100]],
         listRateEngineDrop: [[items/engine, 100, Rare]], rateDropItemEnergy: 1000, itemEnergyPrefab: items/energy,
         rateDropItemEvents: 1000, itemEventsPrefab: items/event_token})");
    hoard->SetPosition2D({x, 4});
    return hoard->GetComponent<EnemyDropItem>();
  }

  // Lets the same enemy die several times in a row and counts the whole pile. The pool is emptied
  // at the end, so the next harvest counts its own items alone.
  static Counts Harvest(EnemyDropItem& drops, int deaths = 1) {
    Pool& pool = Pool::Named(Const::itemPoolName);
    for (int i = 0; i < deaths; ++i)
      drops.Drop();
    Counts counts;
    for (const Ref<Object>& item : pool.Spawned())
      ++counts[item->GetComponent<ItemController>()->typeItem];
    pool.DespawnAll();
    return counts;
  }

  // The map is sorted by key, so the text does not depend on the order of the drops. Each kind is
  // followed by a space, which is why the expected texts end in one.
  static std::string Kinds(const Counts& counts) {
    std::string kinds;
    for (const auto& [key, count] : counts)
      kinds += key + " ";
    return kinds;
  }
};

// With the event of accumulated items running, whose items fall wherever the mode lets prizes or items fall.
TEST_F(DropsTest, TheModeAndTheEdgeDecideWhatDrops) {
  // In the campaign the place matters: at 0 the card, the laser and the power-up fall and the
  // engine does not, while at 3 it is the other way round.
  const std::tuple<Mode, float, const char*> kCases[] = {
      {Mode::Campaign, 0, "CardPlane1_BataFD CoinCopper Energy Gem ItemBulletLaserBeam ItemEvents PowerUp "},
      {Mode::Campaign, 3, "CoinCopper Energy EngineItem Gem ItemEvents "},
      {Mode::EndLess, 0, "CardPlane1_BataFD CoinCopper Energy EngineItem Gem ItemEvents "},
      {Mode::Tournament, 0, "Energy ItemBulletLaserBeam ItemEvents PowerUp "},
      {Mode::BossAssault, 0, "CoinCopper "},
      {Mode::ClanWarCollection, 0, ""},
  };
  save::EventProgress::SetInEvent(EnumName(EventItemType::Accumulated_2_2020), true);
  Fly();
  for (const auto& [mode, x, kinds] : kCases) {
    GameContext::modeGamePlay = mode;
    // One laser is the most that fifty deaths give in the next test, yet both the campaign and the
    // tournament expect one here, so the flag is cleared for each case.
    DataChangeUI::Instance()->isDropItemBullet = false;
    EXPECT_EQ(Kinds(Harvest(*SpawnHoard(x))), kinds) << EnumName(mode);
  }
}

TEST_F(DropsTest, TheLimitsOfTheLevelAndTheDayHold) {
  Fly();
  DataChangeUI::Instance()->isDropItemBullet = false;
  CacheGame::SetNumEngineToDay(GameContext::MAX_ENGINE_DROP_ONEDAY_DF);
  const Ref<EnemyDropItem> hoard = SpawnHoard();
  // Not const, because the lookups below use the index operator, which adds a missing kind with a
  // count of 0.
  Counts counts = Harvest(*hoard, 50);
  // The limit lets one more through: if it were 3, four power-ups would fall.
  EXPECT_EQ(counts["PowerUp"], DataChangeUI::Instance()->GetNumItemPowerMax() + 1);
  EXPECT_EQ(counts["Gem"], 30);
  EXPECT_EQ(counts["CardPlane1_BataFD"], 15);
  EXPECT_EQ(counts["ItemBulletLaserBeam"], 1);
  EXPECT_EQ(counts["EngineItem"], 0);

  // The level's power-ups are used up by now, and a special enemy still drops one.
  hoard->isSpecial = true;
  EXPECT_EQ(Harvest(*hoard)["PowerUp"], 1);
}

// Each power-up drawn away from the sides tells the level's losses, the count dropped before it and the
// limit.
TEST_F(DropsTest, APowerUpDrawnWritesTheLevelsLimitToTheDebugLog) {
  Fly();
  const std::string difficulty = CacheGame::GetDifficultCampaign();
  CacheGame::SetNumLoseInOneLevel(CacheGame::GetCurrentLevel(), difficulty, 2);
  // Read after the losses are stored, so that a limit that takes them into account is the one
  // compared.
  const int most = DataChangeUI::Instance()->GetNumItemPowerMax();
  std::vector<std::string> lines;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Debug && line.starts_with("NumLose-")) lines.emplace_back(line);
  });
  Harvest(*SpawnHoard(), 2);
  // At 3 no power-up is drawn, so this death must add no third line.
  Harvest(*SpawnHoard(3));
  // The observer writes into the local vector by reference, so it has to be gone before the test
  // returns.
  Log::SetObserver(nullptr);
  const std::string limit = fmt::format("  MaxDrop {}", most);
  EXPECT_THAT(lines, ElementsAre("NumLose-" + difficulty + "2 numPowerDrop 0" + limit,
                                 "NumLose-" + difficulty + "2 numPowerDrop 1" + limit));
}

TEST_F(DropsTest, CoinsAddUpToTheirSum) {
  for (int gold = 1; gold <= 60; ++gold) {
    int paid = 0;
    for (const Coin coin : DrawCoins(gold, gold))
      paid += static_cast<int>(coin);
    // Coins may overshoot by one, but never fall short. Up to 8 the sum is exact; for 9, either 9
    // or 10 passes.
    EXPECT_GE(paid, gold);
    EXPECT_LE(paid, gold > 8 ? gold + 1 : gold);
  }
}

TEST_F(DropsTest, EachSetOfDropsPaysTheGoldOfItsWorldsRow) {
  const auto bounds = [this](std::string_view set) {
    const Ref<EnemyDropItem> drops =
        Spawn(fmt::format("extends: drops/{}", set))->GetComponent<EnemyDropItem>();
    return std::pair{drops->valueDropMin, drops->valueDropMax};
  };
  EXPECT_EQ(bounds("heavy"), std::pair(3, 6));
  EXPECT_EQ(bounds("carrier"), std::pair(1, 3));
  // The first two sets were read without a level. This one puts the run in world 18, and the sets
  // spawned after it take their gold from there.
  Spawn("LevelManager: {world: 18}");
  EXPECT_EQ(bounds("ordinary"), std::pair(4, 12));
  EXPECT_EQ(bounds("boss"), std::pair(189, 236));
}

TEST_F(DropsTest, EngineStarsFollowTheirRates) {
  const Ref<EnemyDropItem> drops = Spawn("extends: drops/ordinary")->GetComponent<EnemyDropItem>();
  std::map<int, int> drawn;
  for (int i = 0; i < 10000; ++i)
    ++drawn[drops->SetStarEngineDrop()];
  // The rates are 9 and 20 percent, and the rest goes to a third number of stars. The standard
  // deviations are about 29 and 40 in 10000 draws, so the tolerances of 120 and 160 are some four
  // of them wide and chance rarely fails the test.
  EXPECT_NEAR(drawn[3], 900, 120);
  EXPECT_NEAR(drawn[2], 2000, 160);
  EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(DropsTest, ItemDamageGoesByTheWorld) {
  // The world changes between levels 7 and 8. Worlds of seven levels throughout would put 130 in
  // world 19, so the expected 18 does not follow from a division alone.
  for (const auto& [level, world] : {std::pair{7, 1}, {8, 2}, {130, 18}}) {
    CacheGame::SetCurrentLevel(level);
    EXPECT_EQ(DamageBulletItemConfig::GetCurrentWorld(), fmt::format("DamageItemWorld{}", world));
  }
}

}  // namespace
}  // namespace korvane
