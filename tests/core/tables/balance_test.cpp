// The promises of docs/balance.md that the tables alone can keep.
#include <algorithm>
#include <cmath>
#include <map>

#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/tables/device_sheets.h"
#include "core/tables/weapon_sheets.h"
#include "support/loadout.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using Ship = AircraftTypeEnum;
using support::Loadout;
using Balance = support::EngineTest;

// The time between two volleys of each ship, used to turn the power of a volley into damage per
// second. A ship left out of this map is skipped by the power and median tests.
const std::map<Ship, float> kSecondsPerVolley = {{Ship::BataFD, 0.15f},        {Ship::SkyWraith, 0.15f},
                                                 {Ship::FuryOfAres, 0.2f},     {Ship::MacBird, 0.15f},
                                                 {Ship::TwilightX, 0.15f},     {Ship::StarBomb, 0.3f},
                                                 {Ship::IceShard, 0.2f},       {Ship::ThunderBolt, 0.2f},
                                                 {Ship::AtomicBlaster, 0.25f}, {Ship::SawBlade, 0.25f}};

template <class Type>
void ExpectEveryLevelStronger(Type type) {
  // Starts at 1 because each level is compared with the one below it, down to level 0.
  const auto& levels = WeaponLevelsOf(type);
  for (int level = 1; level < levels.size(); ++level) {
    ASSERT_GT(levels.Get(level).mainweapon_power, levels.Get(level - 1).mainweapon_power)
        << engine::EnumName(type) << " at " << level;
  }
}

// Adds the costs of levels 1 up to the slot's level: level 3 sums rows 1, 2 and 3. An empty slot
// costs nothing, as the loop tests the slot before it reads the level.
template <class Costs>
int GoldFor(const std::optional<Loadout::Slot>& slot) {
  int gold = 0;
  for (int level = 1; slot && level <= slot->level; ++level)
    gold += Costs::Get(level).gold;
  return gold;
}

TEST_F(Balance, EveryLevelBoughtAddsPower) {
  for (const auto& [ship, seconds] : kSecondsPerVolley)
    ExpectEveryLevelStronger(ship);
  for (const Device wingman : Device::All(DeviceKind::Wingman))
    ExpectEveryLevelStronger(WingmanTypeEnum(wingman.type));
  for (const Device wing : Device::All(DeviceKind::Wing))
    ExpectEveryLevelStronger(WingTypeEnum(wing.type));
}

TEST_F(Balance, NoShipIsFarFromTheMedian) {
  for (int level = 0; level <= 240; ++level) {
    std::vector<float> damage;
    for (const auto& [ship, seconds] : kSecondsPerVolley) {
      const ShipWeaponRow& row = WeaponLevelsOf(ship).Get(level);
      // A volley of 30 every 0.15 seconds counts as 200, and the same volley every 0.3 seconds as
      // 100.
      damage.push_back(static_cast<float>(row.mainweapon_power * row.mainweapon_quantity) / seconds);
    }
    std::ranges::sort(damage);
    // With ten ships this is index 5, the upper of the two middle values.
    const float median = damage[damage.size() / 2];
    // Narrower than half and double, to leave room for the ranks' bonuses.
    ASSERT_GT(damage.front(), median * 0.75f) << level;
    ASSERT_LT(damage.back(), median * 1.25f) << level;
  }
}

TEST_F(Balance, OnePassThroughTheCampaignPaysForPar) {
  // Begins with the coins that a new save holds.
  double earned = CacheGame::GetTotalCoin();
  for (int level = 1; level <= GameContext::TOTAL_LEVEL; ++level) {
    const Loadout par = Loadout::Named("par", level);
    // The full price of the par loadout from nothing, worked out afresh for each level and so
    // compared with all the gold earned so far. Unlock prices are added for the right wingman and
    // the wing; the ship and the left wingman count as owned.
    int spent = GoldFor<AirCUpgradeCostSheet>(par.ship) + GoldFor<WingMUpgradeCostSheet>(par.leftWingman) +
                GoldFor<WingMUpgradeCostSheet>(par.rightWingman) + GoldFor<WingUpgradeCostSheet>(par.wing);
    if (par.rightWingman) spent += WingmanSheet::Get(par.rightWingman->device.type).gold_unlock;
    if (par.wing) spent += WingSheet::Get(par.wing->device.type).gold_unlock;
    ASSERT_LE(spent, earned) << level;
    // Added after the check, so a level's loadout must be paid for by the levels before it. The
    // reward grows evenly from 500 at the first level to 5700 at the last.
    earned += std::lerp(500, 5700, (level - 1.0) / (GameContext::TOTAL_LEVEL - 1));
  }
}

TEST_F(Balance, ALoadoutReplacesWhatWasEquipped) {
  Loadout::Named("max", 1).Equip();
  EXPECT_EQ(CacheGame::GetSpaceShipRank(CacheGame::GetSpaceShipUserSelected()), Rank::X6);
  // The par loadout for level 7 has no wing, so equipping it must also clear the wing that "max"
  // put on.
  Loadout::Named("par", 7).Equip();
  EXPECT_EQ(CacheGame::GetSpaceShipLevel(CacheGame::GetSpaceShipUserSelected()), 9);
  EXPECT_EQ(CacheGame::GetWingUserSelected(), 0);
}

}  // namespace
}  // namespace korvane
