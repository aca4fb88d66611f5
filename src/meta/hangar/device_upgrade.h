// The rules by which a ship, wingman or wing is unlocked, raised by a level and evolved to its next rank.
// Each step pays and stores in one call, and leaves it to its caller to check that it can be paid.
#pragma once

#include <optional>
#include <string>

#include "core/device_types.h"
#include "core/save/wallet.h"

namespace korvane {

struct DeviceUpgrade {
  struct Price {
    BuyType currency;
    int amount;
  };

  // A 0 means that the device is not to be had in that way.
  struct UnlockTerms {
    int cards;
    int fromLevel;
    int gold;
    int gems;
    // The store's product that sells it; empty when the store does not.
    std::string productId;
  };

  // The cards held, against the price of the next rank. General cards count with the device's own.
  struct EvolveNeeds {
    int Held() const;
    int MissingCards() const;
    int MissingGems() const;

    int specificCards;
    int generalCards;
    int cards;
    int gems;
  };

  static UnlockTerms UnlockTermsOf(Device device);
  // The device that a store's product unlocks, of any kind.
  static std::optional<Device> DeviceOfProduct(const std::string& productId);
  static void UnlockWithCards(Device device);
  static void UnlockFor(Device device, Price price);

  // At the device's rank.
  static int LevelCap(Device device);
  // Whether or not the rank allows that level. Nothing at the cap of the top rank.
  static std::optional<Price> PriceOfNextLevel(Device device);
  static bool CanLevelUp(Device device);
  static void LevelUp(Device device);

  // Nothing at the top rank.
  static std::optional<EvolveNeeds> NeedsOfNextRank(Device device);
  static bool CanEvolve(Device device);
  // Spends the device's own cards first.
  static void Evolve(Device device);

  // The index of the skill that a rank brings or, from X1 on, improves.
  static int SkillAt(Device device, Rank rank);
};

}  // namespace korvane
