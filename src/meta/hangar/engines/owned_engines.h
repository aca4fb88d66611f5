// What the engine screens ask of the saved game and the tables.
#pragma once

#include <vector>

#include "core/base_engine.h"

namespace korvane::OwnedEngines {

// In the order of their slots.
std::vector<BaseEngine> All(EngineTypeEnum type);
// Nothing, too, where the equipped slot is empty.
std::optional<BaseEngine> Equipped(EngineTypeEnum type);
bool IsEquipped(const BaseEngine& owned);
// Whether its slot still holds it: a copy of the saved game taken since it was listed may not.
bool IsHeld(const BaseEngine& listed);
// The most valuable engine, the first among equals, if it beats the equipped one.
std::optional<BaseEngine> BetterThanEquipped(EngineTypeEnum type);

// Also unequips it, or the next engine to land in its slot would be worn unasked.
void Discard(const BaseEngine& owned);

bool CanRankUp(const BaseEngine& owned);
bool CanFuse(const BaseEngine& owned);

}  // namespace korvane::OwnedEngines
