// What the engine screens tell each other.
#pragma once

namespace korvane::EngineMessages {

// Engines were improved, used up or sold.
inline constexpr char kEdited[] = "OnEditInventoryEngineItem";
// Both carry the BaseEngine.
inline constexpr char kEquipped[] = "OnEquipInventoryEngineItem";
inline constexpr char kUnequipped[] = "OnUnequipInventoryEngineItem";
inline constexpr char kPackBought[] = "OnBuyEngine3PackSuccessed";

}  // namespace korvane::EngineMessages
