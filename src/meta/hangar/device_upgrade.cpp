/*
 * Prices and carries out the unlocking, levelling and evolving of the three device kinds. The
 * queries read the saved game and the cost tables afresh on each call, so that an answer holds
 * only until the next write. The Can methods compare such an answer with the wallet or the cards
 * held, and the steps that change something ask for the same price again before they write.
 * Payment goes through Pay, which books it under a reason and the place of the device's kind.
 */
#include "meta/hangar/device_upgrade.h"

#include <map>

#include "core/constant.h"
#include "core/game_context.h"
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/tables/device_sheets.h"

namespace korvane {
namespace {

using Price = DeviceUpgrade::Price;
using Why = Why_SourceSink;
using Where = Where_SourceSink;

struct KindRules {
  Rank topRank;
  Why levelUp;
  Where place;
};

// Looked up with at(), which throws for a kind that has no entry, so a new kind needs its row
// here.
const std::map<DeviceKind, KindRules> kKinds = {
    {DeviceKind::Aircraft, {Constant::MAX_RANK_AIRCRAFT_APPLY, Why::UpgradeAircraft, Where::Aircraft}},
    {DeviceKind::Wingman, {Constant::MAX_RANK_DRONE_APPLY, Why::UpgradeDrone, Where::Drone}},
    {DeviceKind::Wing, {Constant::MAX_RANK_WING_APPLY, Why::UpgradeWing, Where::Wing}},
};

// The three device tables share their columns' names, but not their row type.
template <class Read>
auto ReadRow(Device device, Read read) {
  // Whatever is neither aircraft nor wingman is read as a wing. The reader has to return the same
  // type for all three rows, since auto allows only one.
  if (device.kind == DeviceKind::Aircraft) return read(AircraftSheet::Get(device.type));
  if (device.kind == DeviceKind::Wingman) return read(WingmanSheet::Get(device.type));
  return read(WingSheet::Get(device.type));
}

// Gold wins if a row names both: 500 gold and 20 gems give a price of 500 gold.
Price GoldOrGems(const UpgradeCostRow& row) {
  return row.gold > 0 ? Price{BuyType::Gold, row.gold} : Price{BuyType::Gem, row.gem};
}

// Wings have a third currency. Energy is the last resort, so a row with neither gold nor gems
// costs energy, even if that amount is 0.
Price WingPrice(const WingUpgradeCostRow& row) {
  if (row.gold > 0) return {BuyType::Gold, row.gold};
  return row.gem > 0 ? Price{BuyType::Gem, row.gem} : Price{BuyType::Energy, row.energy};
}

// Prices are kept as positive amounts and become negative only here, so callers must not negate
// them first.
void Pay(Device device, Price price, Why why) {
  Wallet::Add(price.currency, -price.amount, why, kKinds.at(device.kind).place);
}

}  // namespace

int DeviceUpgrade::EvolveNeeds::Held() const {
  return BoundedSum(specificCards, generalCards);
}

int DeviceUpgrade::EvolveNeeds::MissingCards() const {
  // Never below zero: 30 own and 40 general cards against a price of 50 give 0, not -20, which is
  // what lets CanEvolve test for 0.
  return std::max(cards - Held(), 0);
}

int DeviceUpgrade::EvolveNeeds::MissingGems() const {
  return std::max(gems - Wallet::Balance(BuyType::Gem), 0);
}

DeviceUpgrade::UnlockTerms DeviceUpgrade::UnlockTermsOf(Device device) {
  return ReadRow(device, [](const auto& row) {
    return UnlockTerms{row.card_unlock, row.level_unlock, row.gold_unlock, row.gem_unlock, row.purchase_id};
  });
}

std::optional<Device> DeviceUpgrade::DeviceOfProduct(const std::string& productId) {
  // Rows of devices that the store does not sell have an empty product, so an empty id would match
  // the first of them.
  if (productId.empty()) return std::nullopt;
  const auto search = [&](DeviceKind kind, const auto& rows) -> std::optional<Device> {
    for (const auto& row : rows)
      if (row.purchase_id == productId) return Device(kind, row.index);
    return std::nullopt;
  };
  // The kinds are searched in turn and the first match wins, so a product id should stand in one
  // row only.
  if (auto ship = search(DeviceKind::Aircraft, AircraftSheet::GetDictionary())) return ship;
  if (auto wingman = search(DeviceKind::Wingman, WingmanSheet::GetDictionary())) return wingman;
  return search(DeviceKind::Wing, WingSheet::GetDictionary());
}

void DeviceUpgrade::UnlockWithCards(Device device) {
  // Unlocking counts only the device's own cards, unlike evolving. With 60 held and a price of 50,
  // 10 are left; the difference is stored unclamped, so the caller must have compared the two.
  const int left = SornCacheGame::GetDeviceCards(device) - UnlockTermsOf(device).cards;
  CacheGame::SetDeviceIsUnlocked(device, true);
  SornCacheGame::SetDeviceCards(device, left, Why::Unlock, kKinds.at(device.kind).place);
}

void DeviceUpgrade::UnlockFor(Device device, Price price) {
  Pay(device, price, Why::Unlock);
  CacheGame::SetDeviceIsUnlocked(device, true);
}

int DeviceUpgrade::LevelCap(Device device) {
  // The cap follows the saved rank, so evolving a device is what raises it.
  return RankSheet::Get(CacheGame::GetDeviceRank(device)).max_level;
}

std::optional<Price> DeviceUpgrade::PriceOfNextLevel(Device device) {
  const int next = CacheGame::GetDeviceLevel(device) + 1;
  // Measured against the top rank, not the present one. If the top rank's cap is 100, a device at
  // level 99 gets the price in row 100, and one at level 100 gets nothing.
  if (next > RankSheet::Get(kKinds.at(device.kind).topRank).max_level) return std::nullopt;
  if (device.kind == DeviceKind::Aircraft) return GoldOrGems(AirCUpgradeCostSheet::Get(next));
  if (device.kind == DeviceKind::Wingman) return GoldOrGems(WingMUpgradeCostSheet::Get(next));
  return WingPrice(WingUpgradeCostSheet::Get(next));
}

bool DeviceUpgrade::CanLevelUp(Device device) {
  // This is the test of the present rank, which the price leaves out. A device can thus have a
  // price and still be refused here until it evolves.
  if (CacheGame::GetDeviceLevel(device) >= LevelCap(device)) return false;
  const std::optional<Price> price = PriceOfNextLevel(device);
  return price && Wallet::Balance(price->currency) >= price->amount;
}

void DeviceUpgrade::LevelUp(Device device) {
  // Must be read before the level is stored, since the price is worked out from the saved level
  // and would otherwise be that of the level after. At the top rank's cap there is no price and
  // value() throws.
  const Price price = PriceOfNextLevel(device).value();
  CacheGame::SetDeviceLevel(device, BoundedSum(CacheGame::GetDeviceLevel(device), 1));
  // The enumerator's own name is the key of the saved counter, so renaming it would start another
  // count.
  const std::string counter = engine::EnumName(GameContext::TypeItemAchievements::GetUpgrade);
  CacheGame::SetNumberAchievementAchieved(counter,
                                          BoundedSum(CacheGame::GetNumberAchievementAchieved(counter), 1));
  Pay(device, price, kKinds.at(device.kind).levelUp);
}

std::optional<DeviceUpgrade::EvolveNeeds> DeviceUpgrade::NeedsOfNextRank(Device device) {
  const Rank rank = CacheGame::GetDeviceRank(device);
  if (rank >= kKinds.at(device.kind).topRank) return std::nullopt;
  // The row of a rank holds the cost of reaching it, hence the + 1. The check above keeps this
  // from going past the kind's top rank.
  const RankRow& next = RankSheet::Get(engine::ToInt(rank) + 1);
  return EvolveNeeds{SornCacheGame::GetDeviceCards(device), SornCacheGame::GetGeneralCards(device.kind),
                     next.card_evolve, next.gem_evolve};
}

bool DeviceUpgrade::CanEvolve(Device device) {
  const std::optional<EvolveNeeds> needs = NeedsOfNextRank(device);
  return needs && needs->MissingCards() == 0 && needs->MissingGems() == 0;
}

void DeviceUpgrade::Evolve(Device device) {
  const EvolveNeeds needs = NeedsOfNextRank(device).value();
  const Where place = kKinds.at(device.kind).place;
  // With 30 own and 40 general cards against a price of 50, all 30 own cards go, then 20 general
  // ones, which leaves 0 and 20. Both remainders come from the counts read at the top.
  const int ownSpent = std::min(needs.specificCards, needs.cards);
  SornCacheGame::SetDeviceCards(device, needs.specificCards - ownSpent, Why::Evolve, place);
  // When the device's own cards cover the price, the general count is not written at all.
  if (const int generalSpent = needs.cards - ownSpent; generalSpent > 0)
    SornCacheGame::SetGeneralCards(device.kind, needs.generalCards - generalSpent, Why::Evolve, place);
  CacheGame::SetDeviceRank(device, static_cast<Rank>(engine::ToInt(CacheGame::GetDeviceRank(device)) + 1));
  Pay(device, {BuyType::Gem, needs.gems}, Why::Evolve);
}

int DeviceUpgrade::SkillAt(Device device, Rank rank) {
  return ReadRow(device, [rank](const auto& row) { return row.SkillAt(rank); });
}

}  // namespace korvane
