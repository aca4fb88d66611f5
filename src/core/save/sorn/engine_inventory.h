// SornCacheGame: the engines that the player owns, in slots 1 to 100 of each type, the one equipped for each
// type, and the offer of three engine packs.
#pragma once

#include <array>
#include <optional>

#include "core/base_engine.h"
#include "core/device_types.h"
#include "core/save/stored_value.h"

namespace korvane::save {

struct EngineInventory {
  static constexpr int kEngineSlots = 100;

  // Nothing for a free slot, and for slot 0.
  static std::optional<BaseEngine> GetEngineFromList100(EngineTypeEnum type, int slot);

  // Both take the first free slot. When there is none, the first drops the new engine and the second puts it
  // in place of the least valuable.
  static void AddEngineToInventory(EngineTypeEnum type, std::string_view id, int starLevel,
                                   EngineRarity rarity);
  static void AddEngineToInventoryOverride(EngineTypeEnum type, std::string_view id, int starLevel,
                                           EngineRarity rarity);

  // Both act on the slot that the engine's type and index name.
  static void RemoveEngineFromInventory(const BaseEngine& removed);
  static void UpgradeEngineStar(const BaseEngine& higherEngine);

  // A slot as the profile carries it: empty unless it holds an engine.
  static std::string GetEngineText(EngineTypeEnum type, int slot);
  static void SetEngineForVellQO(EngineTypeEnum type, int slot, std::string_view engineText);

  // The slot of the equipped engine, or 0. It stays as it is when that slot is emptied or overwritten.
  STORED_REPORTED_FOR((EngineTypeEnum type), int, GetEngineChosen, SetEngineChosen, SetEngineChosenVellQO,
                      Chosen(type));
  // The equipped slots of all six types, in order.
  static std::vector<int> GetChosenEngines();

  STORED_FLAG(IsAlreadyClaimFirstGiftEngines, SetAlreadyClaimFirstGiftEngines,
              Guarded("M_IsAlreadyClaimFirstGiftEngines"));

  STORED_FLAG(IsAlreadyBuyEngine3Pack1, SetAlreadyBuyEngine3Pack1, Guarded("M_IsAlreadyBuyEngine3Pack1"));
  STORED_FLAG(IsAlreadyBuyEngine3Pack2, SetAlreadyBuyEngine3Pack2, Guarded("M_IsAlreadyBuyEngine3Pack2"));
  STORED_FLAG(IsAlreadyBuyEngine3Pack3, SetAlreadyBuyEngine3Pack3, Guarded("M_IsAlreadyBuyEngine3Pack3"));

  // The end of the offer's current window. Where none is stored, or one too far ahead, this opens a new one.
  static engine::DateTime GetEngine3PackExpiredDate();
  static void SetEngine3PackExpiredDate(engine::DateTime date);
  // The start of its next window.
  static engine::DateTime GetEngine3PackStartDate();
  static void SetEngine3PackStartDate(engine::DateTime date);
  // The window as it is stored, and the packs bought in it: the device's, which a wipe of the saved game
  // keeps.
  struct Engine3PackWindow {
    std::optional<engine::DateTime> end;
    std::optional<engine::DateTime> start;
    std::array<bool, 3> bought{};
  };
  static Engine3PackWindow GetEngine3PackWindow();
  static void SetEngine3PackWindow(const Engine3PackWindow& window);

 private:
  static StoredInt Chosen(EngineTypeEnum type);
};

}  // namespace korvane::save
