/*
 * Shows the equipped engine of each type and lets the player open a type's inventory or equip the
 * best of all types at once. The page keeps no engine state: ReloadUI reads everything from the
 * saved game, and runs when the page is enabled, when an engine message arrives and when a profile
 * is loaded. Subscriptions last from OnEnabled to OnDisabled, so a page that was hidden catches up
 * through the reload on its return.
 */
#include "meta/hangar/engines/engines_tab.h"

#include "core/save/sorn_cache_game.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "meta/catalog/hangar_value.h"
#include "meta/hangar/engines/engine_messages.h"
#include "meta/hangar/engines/engine_toasts.h"
#include "meta/hangar/engines/owned_engines.h"
#include "meta/hangar/engines/panel_inventory_engine.h"
#include "online/state/online_state.h"

namespace korvane {

USES_ASSETS("term", "title_none", "engine_passive", "msg_dont_have_engine_yet");

void EnginesTab::Describe(Schema<EnginesTab>& s) {
  s.Base<Component>().Fields(FIELD(panelInventory).Required(), FIELD(sixEngineSlots).Required(),
                             FIELD(lStatPercents).Required(), FIELD(lPassiveDes).Required(),
                             FIELD(btnEquipBest_E).Required(), FIELD(btnEquipBest_D).Required());
  s.Operations(OP(OnClickBtnSlot), OP(OnClickBtnEquipBest));
}
REGISTER_COMPONENT(EnginesTab);

bool EnginesTab::HasBetterEngine() {
  // Stops at the first type that has one.
  return std::ranges::any_of(EnumValues<EngineTypeEnum>(), [](EngineTypeEnum type) {
    return OwnedEngines::BetterThanEquipped(type).has_value();
  });
}

void EnginesTab::OnEnabled() {
  // The hangar may have been closed from outside, with a list open that is stale by now.
  panelInventory->object->SetActive(false);
  ReloadUI();
  for (const char* change : {EngineMessages::kEquipped, EngineMessages::kUnequipped, EngineMessages::kEdited})
    Messages::Subscribe(this, change, [this] { ReloadUI(); });
  // A copy of the saved game taken meanwhile, another device's, may hold other engines and choices.
  Online().account.session.loadedProfile.Add(this, [this] { ReloadUI(); });
}

void EnginesTab::OnDisabled() {
  // Undoes both kinds of subscription made in OnEnabled. The callbacks hold this page's pointer,
  // and without the removal they would also pile up with each opening.
  Messages::UnsubscribeAll(this);
  Online().account.session.loadedProfile.Remove(this);
}

void EnginesTab::ReloadUI() {
  for (const EngineTypeEnum type : EnumValues<EngineTypeEnum>()) {
    // The types count from 1 and the lists from 0, so type 1 fills place 0. All three lists need
    // an entry for each type, or at() throws.
    const int place = ToInt(type) - 1;
    const std::optional<BaseEngine> equipped = OwnedEngines::Equipped(type);
    // The type is passed along as well, since an empty slot has no engine to tell it.
    sixEngineSlots.at(place)->CreateEngine(equipped, type);
    lStatPercents.at(place)->SetText(equipped ? StatPercentText(*equipped) : "0%");
    lPassiveDes.at(place)->SetText(
        equipped ? HangarValue::EnginePassiveDes(*equipped)
                 : Localize("title_none", {TermArgument::Noun("of", "engine_passive")}));
  }
  UpdateBtnEquipBestUI();
}

void EnginesTab::UpdateBtnEquipBestUI() {
  // Exactly one of the two button objects is active at a time: _E when there is something better
  // to equip, _D when there is not.
  const bool hasBetter = HasBetterEngine();
  btnEquipBest_E->SetActive(hasBetter);
  btnEquipBest_D->SetActive(!hasBetter);
}

bool EnginesTab::OnClickBtnBack() {
  // An open inventory takes the press and true is returned. Otherwise the press is left to the
  // caller.
  if (!panelInventory->object->IsActiveInScene()) return false;
  panelInventory->OnClickBtnBack();
  return true;
}

void EnginesTab::OnClickBtnSlot(int number) {
  // The scene passes the type's own number, counted from 1, not a place in the lists.
  const auto type = static_cast<EngineTypeEnum>(number);
  // A type without engines gets a toast in place of an empty inventory.
  if (OwnedEngines::All(type).empty()) return ShowEngineRefusal("msg_dont_have_engine_yet");
  panelInventory->ShowPanel(type);
}

void EnginesTab::OnClickBtnEquipBest() {
  for (const EngineTypeEnum type : EnumValues<EngineTypeEnum>()) {
    // Types whose equipped engine is already unbeaten give nothing and keep their choice.
    if (const auto best = OwnedEngines::BetterThanEquipped(type))
      SornCacheGame::SetEngineChosen(type, best->Index);
  }
  // One reload after the loop covers all the types and also switches the button over to _D.
  ReloadUI();
}

void EngineSummaryTabs::Describe(Schema<EngineSummaryTabs>& s) {
  s.Base<Component>().Fields(FIELD(statTab).Required());
}
REGISTER_COMPONENT(EngineSummaryTabs);

void EngineSummaryTabs::OnEnabled() {
  statTab->SetOn(true);
}

}  // namespace korvane
