#include "meta/hangar/device_upgrade.h"

#include "core/constant.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/tables/device_sheets.h"

namespace korvane {
namespace {

using Price = DeviceUpgrade::Price;

Price GoldOrGems(const UpgradeCostRow& row) {
  return row.gold > 0 ? Price{BuyType::Gold, row.gold} : Price{BuyType::Gem, row.gem};
}

std::optional<Price> WingPrice(const WingUpgradeCostRow& row) {
  if (row.gold > 0) return Price{BuyType::Gold, row.gold};
  if (row.gem > 0) return Price{BuyType::Gem, row.gem};
  if (row.energy > 0) return Price{BuyType::Energy, row.energy};
  return std::nullopt;
}

Rank TopRank(DeviceKind kind) {
  if (kind == DeviceKind::Aircraft) return Constant::MAX_RANK_AIRCRAFT_APPLY;
  return kind == DeviceKind::Wingman ? Constant::MAX_RANK_DRONE_APPLY : Constant::MAX_RANK_WING_APPLY;
}

}  // namespace

std::optional<Price> DeviceUpgrade::NextLevelPrice(Device device) {
  const int next = CacheGame::GetDeviceLevel(device) + 1;
  if (next > RankSheet::Get(CacheGame::GetDeviceRank(device)).max_level) return std::nullopt;
  if (device.kind == DeviceKind::Aircraft) return GoldOrGems(AirCUpgradeCostSheet::Get(next));
  if (device.kind == DeviceKind::Wingman) return GoldOrGems(WingMUpgradeCostSheet::Get(next));
  return WingPrice(WingUpgradeCostSheet::Get(next));
}

bool DeviceUpgrade::CanLevelUp(Device device) {
  const std::optional<Price> price = NextLevelPrice(device);
  return price && Wallet::Balance(price->currency) >= price->amount;
}

bool DeviceUpgrade::CanEvolve(Device device) {
  const Rank rank = CacheGame::GetDeviceRank(device);
  if (rank >= TopRank(device.kind)) return false;
  const RankRow& next = RankSheet::Get(engine::ToInt(rank) + 1);
  const int cards = SornCacheGame::GetDeviceCards(device) + SornCacheGame::GetGeneralCards(device.kind);
  return CacheGame::GetTotalGem() >= next.gem_evolve && cards >= next.card_evolve;
}

}  // namespace korvane
