// What raising a ship, wingman or wing costs next, and whether the player can pay for it.
#pragma once

#include <optional>

#include "core/device_types.h"
#include "meta/rewards/wallet.h"

namespace korvane {

struct DeviceUpgrade {
  struct Price {
    BuyType currency;
    int amount;
  };

  // Nothing at the level cap of the device's rank.
  static std::optional<Price> NextLevelPrice(Device device);
  static bool CanLevelUp(Device device);
  // General cards count with the device's own.
  static bool CanEvolve(Device device);
};

}  // namespace korvane
