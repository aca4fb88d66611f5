// What each kind of pickup sounds and looks like when it is taken, and what it gives.
#pragma once

#include <string_view>

#include "game/fight/effects/effect_list.h"

namespace korvane {

class Aircraft;
class ItemController;

struct PickupKind {
  std::string_view key;
  // Coins have none: the counter rings for them.
  void (*sound)();
  Template EffectList::* flash;
  void (*grant)(const ItemController& item, Aircraft& ship);
};

// Null for an unknown key.
const PickupKind* FindPickupKind(std::string_view key);

}  // namespace korvane
