/*
 * Answers questions about the player's engines straight from the saved game, with nothing cached
 * between calls. An engine is identified by its type and slot index, and what is equipped is
 * merely a chosen slot number for each type.
 */
#include "meta/hangar/engines/owned_engines.h"

#include "core/save/sorn_cache_game.h"
#include "core/tables/engine_sheets.h"

namespace korvane::OwnedEngines {

std::vector<BaseEngine> All(EngineTypeEnum type) {
  std::vector<BaseEngine> engines;
  // Slots count from 1 and may have gaps, which are skipped; an engine's place in the result is
  // therefore not its slot.
  for (int slot = 1; slot <= SornCacheGame::kEngineSlots; ++slot) {
    if (const auto held = SornCacheGame::GetEngineFromList100(type, slot)) engines.push_back(*held);
  }
  return engines;
}

std::optional<BaseEngine> Equipped(EngineTypeEnum type) {
  return SornCacheGame::GetEngineFromList100(type, SornCacheGame::GetEngineChosen(type));
}

bool IsEquipped(const BaseEngine& owned) {
  return SornCacheGame::GetEngineChosen(owned.Type) == owned.Index;
}

bool IsHeld(const BaseEngine& listed) {
  // Compares the whole engine, so a slot that now holds another one, or none, gives false.
  return SornCacheGame::GetEngineFromList100(listed.Type, listed.Index) == listed;
}

std::optional<BaseEngine> BetterThanEquipped(EngineTypeEnum type) {
  const std::optional<BaseEngine> equipped = Equipped(type);
  std::optional<BaseEngine> best = equipped;
  for (const BaseEngine& owned : All(type)) {
    // Only a strictly more valuable engine replaces the best so far, so a tie keeps the equipped
    // one. With nothing equipped the first owned engine starts the search.
    if (!best || owned.MoreValuableThan(*best)) best = owned;
  }
  return best == equipped ? std::nullopt : best;
}

void Discard(const BaseEngine& owned) {
  SornCacheGame::RemoveEngineFromInventory(owned);
  // Still works after the removal, because it compares the chosen slot with the index in the
  // engine passed in. Slot 0 lies outside the real slots and stands for no choice.
  if (IsEquipped(owned)) SornCacheGame::SetEngineChosen(owned.Type, 0);
}

bool CanRankUp(const BaseEngine& owned) {
  // With 5 rows in the table, an engine of 4 stars can still rank up and one of 5 cannot.
  return owned.StarLevel < std::ssize(EngineRankUpSheet::GetDictionary());
}

bool CanFuse(const BaseEngine& owned) {
  return owned.Rarity < EngineRarity::Legendary;
}

}  // namespace korvane::OwnedEngines
