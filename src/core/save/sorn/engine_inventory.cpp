/*
 * Engines are kept as texts, one stored value for each slot of a type, and parsed again on each
 * read. Adding, removing and upgrading go through WriteSlot, which stores the text and then
 * reports it, while SetEngineForVellQO stores without a report. An add looks for a free slot, and
 * only the override goes on to replace the least valuable engine. The pack offer rests on two
 * stored dates, its end and its next start, and merely reading the end can write both.
 */
#include "core/save/sorn/engine_inventory.h"

#include "core/save/save_reports.h"
#include "core/save/server_clock.h"
#include "engine/base/log.h"

namespace korvane::save {
namespace {

using engine::DateTime;

constexpr int kOfferDays = 1;
constexpr int kDaysBetweenOffers = 2;

StoredDate OfferEnd() {
  return Date("M_Engine3PackExpireDate");
}
StoredDate NextOfferStart() {
  return Date("M_Engine3PackStartDate");
}

StoredText Slot(EngineTypeEnum type, int slot) {
  return GuardedText({"M_EnginesInInventory_", engine::EnumName(type), "_", slot});
}

void WriteSlot(EngineTypeEnum type, int slot, std::string_view engineText) {
  Slot(type, slot).Set(engineText);
  Report().Engine(type, slot, engineText);
}

void Store(const BaseEngine& stored) {
  WriteSlot(stored.Type, stored.Index, stored.ToString());
}

// Free means an empty text. A text that does not parse still takes up its slot, although
// GetEngineFromList100 gives nothing for it; only the override reclaims it, once no slot is free.
std::optional<int> FirstFreeSlot(EngineTypeEnum type) {
  for (int slot = 1; slot <= EngineInventory::kEngineSlots; ++slot) {
    if (Slot(type, slot).Get().empty()) return slot;
  }
  return std::nullopt;
}

// Among equals, the lowest slot. A text that is no engine is worth least of all.
int LeastValuableSlot(EngineTypeEnum type) {
  std::optional<BaseEngine> least;
  int leastSlot = 1;
  for (int slot = 1; slot <= EngineInventory::kEngineSlots; ++slot) {
    const std::optional<BaseEngine> held = EngineInventory::GetEngineFromList100(type, slot);
    if (!held) return slot;
    if (!least || least->MoreValuableThan(*held)) {
      least = held;
      leastSlot = slot;
    }
  }
  return leastSlot;
}

}  // namespace

// The slot says the engine's type and place: its text may have come from another device, and selling or
// fusing it by what the text says would empty some other slot.
std::optional<BaseEngine> EngineInventory::GetEngineFromList100(EngineTypeEnum type, int slot) {
  if (slot == 0) return std::nullopt;
  std::optional<BaseEngine> engine = ToEngine(Slot(type, slot).Get());
  if (engine) {
    engine->Type = type;
    engine->Index = slot;
  }
  return engine;
}

void EngineInventory::AddEngineToInventory(EngineTypeEnum type, std::string_view id, int starLevel,
                                           EngineRarity rarity) {
  if (const auto slot = FirstFreeSlot(type))
    Store(BaseEngine(std::string(id), starLevel, rarity, *slot, type));
}

void EngineInventory::AddEngineToInventoryOverride(EngineTypeEnum type, std::string_view id, int starLevel,
                                                   EngineRarity rarity) {
  const std::optional<int> free = FirstFreeSlot(type);
  Store(BaseEngine(std::string(id), starLevel, rarity, free ? *free : LeastValuableSlot(type), type));
}

void EngineInventory::RemoveEngineFromInventory(const BaseEngine& removed) {
  // The empty text is what makes the slot free for FirstFreeSlot again.
  WriteSlot(removed.Type, removed.Index, "");
}

void EngineInventory::UpgradeEngineStar(const BaseEngine& higherEngine) {
  // Without this check, upgrading an engine that has left its slot would bring it back.
  if (Slot(higherEngine.Type, higherEngine.Index).Get().empty()) {
    engine::Log::Error("Don't have that engine for upgrading");
    return;
  }
  Store(higherEngine);
}

// As the saved game holds it, for the copy that the server keeps.
std::string EngineInventory::GetEngineText(EngineTypeEnum type, int slot) {
  // Unlike GetEngineFromList100, this leaves the type and index as the text gives them. A text
  // that is no engine goes out as empty, like a free slot.
  const std::optional<BaseEngine> held = slot == 0 ? std::nullopt : ToEngine(Slot(type, slot).Get());
  return held ? held->ToString() : std::string();
}

void EngineInventory::SetEngineForVellQO(EngineTypeEnum type, int slot, std::string_view engineText) {
  Slot(type, slot).Set(engineText);
}

StoredInt EngineInventory::Chosen(EngineTypeEnum type) {
  // The selection report takes neither type nor slot, so the new value is ignored here.
  return Int({"M_EngineChosen_", engine::EnumName(type)}).Reported([](int) { Report().Selection(); });
}

std::vector<int> EngineInventory::GetChosenEngines() {
  std::vector<int> slots;
  for (const EngineTypeEnum type : engine::EnumValues<EngineTypeEnum>()) {
    slots.push_back(GetEngineChosen(type));
  }
  return slots;
}

DateTime EngineInventory::GetEngine3PackExpiredDate() {
  // No window can end later than a day from now, so a stored end beyond that is replaced. At noon
  // on the 10th, an end on the 12th becomes noon on the 11th, with the next start at noon on the
  // 13th. An end already past, say the 9th, is returned as it is, and no new window opens.
  const DateTime latestEnd = ServerClock::Reached().AddDays(kOfferDays);
  const std::optional<DateTime> end = OfferEnd().Find();
  if (end && *end <= latestEnd) return *end;
  OfferEnd().Set(latestEnd);
  NextOfferStart().Set(latestEnd.AddDays(kDaysBetweenOffers));
  return latestEnd;
}

void EngineInventory::SetEngine3PackExpiredDate(DateTime date) {
  OfferEnd().Set(date);
}

DateTime EngineInventory::GetEngine3PackStartDate() {
  const std::optional<DateTime> start = NextOfferStart().Find();
  // With no start stored, reading the end may open a window and store the start as well; the sum
  // returned here is then that same date.
  return start ? *start : GetEngine3PackExpiredDate().AddDays(kDaysBetweenOffers);
}

void EngineInventory::SetEngine3PackStartDate(DateTime date) {
  NextOfferStart().Set(date);
}

EngineInventory::Engine3PackWindow EngineInventory::GetEngine3PackWindow() {
  return {.end = OfferEnd().Find(),
          .start = NextOfferStart().Find(),
          .bought = {IsAlreadyBuyEngine3Pack1(), IsAlreadyBuyEngine3Pack2(), IsAlreadyBuyEngine3Pack3()}};
}

void EngineInventory::SetEngine3PackWindow(const Engine3PackWindow& window) {
  // A missing date leaves the stored one in place, but the three bought flags are overwritten each
  // time.
  if (window.end) OfferEnd().Set(*window.end);
  if (window.start) NextOfferStart().Set(*window.start);
  SetAlreadyBuyEngine3Pack1(window.bought[0]);
  SetAlreadyBuyEngine3Pack2(window.bought[1]);
  SetAlreadyBuyEngine3Pack3(window.bought[2]);
}

}  // namespace korvane::save
