// One engine that the player owns: equipment that gives the ship a main stat by its type and star level, and
// a passive by its variant and rarity. The record is only a copy; the saved game and the server hold an
// engine as the text "ID_star_rarity_slot_type".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/device_types.h"

namespace korvane {

struct BaseEngine {
  BaseEngine(std::string id, int starLevel, EngineRarity rarity, int index, EngineTypeEnum type);
  BaseEngine(std::string id, int starLevel, EngineRarity rarity, EngineTypeEnum type);

  std::string ToString() const;

  // Rarity decides, then the star level.
  bool MoreValuableThan(const BaseEngine& other) const;

  bool operator==(const BaseEngine&) const = default;

  std::string ID;  // "1" to "18": the type plus 6 for each variant after the first.
  int StarLevel;
  EngineRarity Rarity;
  int Index;  // The inventory slot within its type, from 1; 0 outside the inventory.
  EngineTypeEnum Type;
};

// Nothing for an empty slot's empty text, or for a text with too few pieces. A bad number reads as 0.
std::optional<BaseEngine> ToEngine(std::string_view text);

}  // namespace korvane
