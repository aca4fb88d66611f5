// What the headless player flies: one of the named loadouts in content/settings/loadouts.yaml, as it stands
// at a level of the campaign.
#pragma once

#include <optional>
#include <string_view>

#include "core/device_types.h"

namespace support {

struct Loadout {
  struct Slot {
    korvane::Device device;
    int level;
    korvane::Rank rank;
  };

  // Throws on an unknown name.
  static Loadout Named(std::string_view name, int campaignLevel);

  // The device at that level, with the lowest rank that admits it. Throws when no rank does.
  static Slot AtLevel(korvane::Device device, int level);

  // Unlocks, raises and selects its devices in the saved game, and empties the other slots.
  void Equip() const;

  Slot ship;
  std::optional<Slot> leftWingman;
  std::optional<Slot> rightWingman;
  std::optional<Slot> wing;
};

}  // namespace support
