/*
 * Moves engines between a grid and a row of slots and settles the cost of using them up. An engine
 * is in one place at a time: a tap takes it from the grid into a slot, and a tap on the slot gives
 * it back. Each such move ends in OnSlotsChanged, where the derived panel updates its own display.
 * A panel calls Open first, then SetPrice, CanPay and Commit in that order, and sets
 * isEffectRunning back to false when its effect is over.
 */
#include "meta/hangar/engines/engine_workbench.h"

#include "core/save/sorn_cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/hangar_value.h"
#include "meta/hangar/engines/engine_messages.h"
#include "meta/hangar/engines/owned_engines.h"
#include "meta/store/popup_quest_open_iap.h"

namespace korvane {

void EngineWorkbench::Describe(Schema<EngineWorkbench>& s) {
  s.Base<Component>().Fields(FIELD(grid).Required(), FIELD(slots).Required(), FIELD(resultCard).Required(),
                             FIELD(lResourcePrice).Required(), FIELD(sResourcePrice).Required());
  s.Operations(OP(OnClickBtnBack), OP(OnTouchedSlot));
}

void EngineWorkbench::OnClickBtnBack() {
  SoundManager::PlayClickButton();
  object->SetActive(false);
}

void EngineWorkbench::Open(std::vector<BaseEngine> candidates) {
  isEffectRunning = false;
  // Drops the price of the last visit, so that CanPay refuses until a new one is set.
  buyType = BuyType::None;
  resultCard->Hide();
  for (const Ref<SlotEngine>& slot : slots)
    slot->RemoveEngine();
  object->SetActive(true);
  // The check of isEffectRunning sits here, so overrides of OnTouchedEngine need not repeat it.
  grid->onTouched = [this](const BaseEngine& touched) {
    if (!isEffectRunning) OnTouchedEngine(touched);
  };
  grid->Open(std::move(candidates));
}

void EngineWorkbench::OnTouchedEngine(const BaseEngine& touched) {
  const auto free = std::ranges::find_if(slots, [](const Ref<SlotEngine>& slot) { return slot->IsEmpty(); });
  // With every slot full the tap does nothing and the engine stays in the grid.
  if (free == slots.end()) return;
  (*free)->LoadEngine(touched);
  grid->Remove(touched);
  OnSlotsChanged();
}

void EngineWorkbench::OnTouchedSlot(int index) {
  SlotEngine& slot = *slots.at(index);
  if (isEffectRunning || slot.IsEmpty()) return;
  // The engine has to be given back before the slot is emptied, as it is read from the slot.
  grid->Add(*slot.Engine());
  slot.RemoveEngine();
  OnSlotsChanged();
}

std::vector<BaseEngine> EngineWorkbench::Offered() const {
  std::vector<BaseEngine> offered;
  for (const Ref<SlotEngine>& slot : slots) {
    if (!slot->IsEmpty()) offered.push_back(*slot->Engine());
  }
  return offered;
}

void EngineWorkbench::SetPrice(int gold, int gems) {
  // A row without any price changes nothing here; straight after Open the currency is then still
  // None.
  if (gold <= 0 && gems <= 0) return;
  buyType = gold > 0 ? BuyType::Gold : BuyType::Gem;
  resourcePrice = gold > 0 ? gold : gems;
  sResourcePrice->SetSprite(HangarValue::BuyResourceSpriteName(buyType));
  lResourcePrice->SetNumber(resourcePrice);
}

bool EngineWorkbench::CanPay() const {
  if (buyType != BuyType::None) return CanPayOrExplain(buyType, resourcePrice);
  Log::Error("BuyType is none");
  return false;
}

void EngineWorkbench::Commit(const std::optional<BaseEngine>& result) {
  // From here on the slots and the grid ignore taps, which keeps engines already used up from
  // going back into the grid.
  isEffectRunning = true;
  if (result) SornCacheGame::UpgradeEngineStar(*result);
  // Reads the slots, so Commit must run before the effect empties them. The engine being improved
  // is not among them and is not discarded.
  for (const BaseEngine& offered : Offered())
    OwnedEngines::Discard(offered);
  Wallet::Add(buyType, -resourcePrice, Why_SourceSink::RankUpEngine, Where_SourceSink::Unknown);
  Messages::Send(EngineMessages::kEdited);
}

}  // namespace korvane
