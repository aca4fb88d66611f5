// What the reveal of a lucky box needs to know of the screen that sells them.
#pragma once

#include "core/prelude.h"

namespace korvane {

struct LuckyChestManager {
  NESTED_ENUM(ChestType, GoldChest, GemChest, EngineChest);
};

struct PopupLuckyBox {
  // A box is being opened, and no other may be.
  static inline bool isClickBtnOpenBox = false;
};

}  // namespace korvane
