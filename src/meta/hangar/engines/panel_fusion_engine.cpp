/*
 * Raises an engine's rarity by one step at the cost of others of the same rarity. The first tap
 * chooses the main engine, which goes into the lower slot while a preview of the result goes into
 * the higher one; later taps fill the workbench's slots. Whether the lower slot is empty is the
 * state that decides what taps, marks and the hint mean. The fusion press saves everything through
 * Commit, after which the routine plays the effect and resets the panel for another round.
 */
#include "meta/hangar/engines/panel_fusion_engine.h"

#include <ranges>

#include "core/sound/sound_manager.h"
#include "core/tables/engine_sheets.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/hangar/engines/engine_toasts.h"
#include "meta/hangar/engines/owned_engines.h"

namespace korvane {
namespace {

constexpr char FUSION_ENABLE_SPRITE[] = "PVP_btn_fight";
constexpr char FUSION_DISABLE_SPRITE[] = "PVP_btn_fight_d";
constexpr float kFlareSeconds = 1;

}  // namespace

USES_ASSETS("sprite", FUSION_ENABLE_SPRITE, FUSION_DISABLE_SPRITE);
USES_ASSETS("term", "notifi_fusion_have_to_use_5_engines", "engine_fusion_choose_{main,five}");

void PanelFusionEngine::Describe(Schema<PanelFusionEngine>& s) {
  s.Base<EngineWorkbench>().Fields(FIELD(lowerEngineSlot).Required(), FIELD(higherEngineSlot).Required(),
                                   FIELD(yellowLine).Required(), FIELD(btnFusion).Required(),
                                   FIELD(lHint).Required());
  s.Operations(OP(OnTouchLowerEngineSlot), OP(OnClickBtnFusion), OP(OnClickBtnConfirmPanelSuccess));
}
REGISTER_COMPONENT(PanelFusionEngine);

void PanelFusionEngine::ShowPanel(EngineTypeEnum type) {
  // Set before Open, which already fills rows and asks for their marks.
  grid->marksOf = [this](const BaseEngine& listed) { return MarksOf(listed); };
  Open(OwnedEngines::All(type));
  // Open empties only the shared slots, so a main engine from an earlier visit has to be cleared
  // here. This also marks the grid again without it.
  ClearMainEngine();
}

EngineMarks PanelFusionEngine::MarksOf(const BaseEngine& listed) const {
  const std::optional<BaseEngine>& main = lowerEngineSlot->Engine();
  // Without a main engine, anything below Legendary can be tapped. With one, only its own rarity
  // can, and since locked cells ignore taps, this is what keeps other rarities out of the slots.
  const bool fits = main ? listed.Rarity == main->Rarity : OwnedEngines::CanFuse(listed);
  return {.equipped = OwnedEngines::IsEquipped(listed), .locked = !fits, .redDot = main && fits};
}

void PanelFusionEngine::OnTouchedEngine(const BaseEngine& touched) {
  // The base class would put the first tap into a material slot, so the main engine is caught
  // here.
  if (lowerEngineSlot->IsEmpty()) return ChooseMainEngine(touched);
  EngineWorkbench::OnTouchedEngine(touched);
}

void PanelFusionEngine::ChooseMainEngine(const BaseEngine& chosen) {
  BaseEngine result = chosen;
  // Cannot go past Legendary, because the marks lock Legendary engines while a main engine is
  // being chosen. The copy keeps the type and slot of the chosen engine.
  result.Rarity = static_cast<EngineRarity>(ToInt(chosen.Rarity) + 1);
  lowerEngineSlot->LoadEngine(chosen);
  higherEngineSlot->LoadEngine(result);
  // The price stands in the row of the rarity to be reached: going from 2 to 3 reads row 3.
  const EngineRarityUpgradeRow& row = EngineRarityUpgradeSheet::Get(ToInt(result.Rarity));
  SetPrice(row.gold, row.gem);
  // Comes after the slots are loaded, since the refresh it causes marks the cells by the main
  // engine in the lower slot.
  grid->Remove(chosen);
  OnSlotsChanged();
}

void PanelFusionEngine::ClearMainEngine() {
  lowerEngineSlot->RemoveEngine();
  higherEngineSlot->RemoveEngine();
  grid->Refresh();
  OnSlotsChanged();
}

void PanelFusionEngine::OnTouchLowerEngineSlot() {
  if (isEffectRunning || lowerEngineSlot->IsEmpty()) return;
  // Taking back the main engine also gives back all the materials, as they were chosen to match
  // its rarity. They must be in the grid again before the slots are emptied.
  grid->Add(*lowerEngineSlot->Engine());
  for (const BaseEngine& offered : Offered())
    grid->Add(offered);
  for (const Ref<SlotEngine>& slot : slots)
    slot->RemoveEngine();
  ClearMainEngine();
}

void PanelFusionEngine::OnSlotsChanged() {
  const bool hasMain = !lowerEngineSlot->IsEmpty();
  lHint->SetTerm(hasMain ? "engine_fusion_choose_five" : "engine_fusion_choose_main");
  btnFusion->object->SetActive(hasMain);
  btnFusion->SetSprite(IsArmed() ? FUSION_ENABLE_SPRITE : FUSION_DISABLE_SPRITE);
  yellowLine->SetActive(IsArmed());
}

void PanelFusionEngine::OnClickBtnFusion() {
  // The order matters: a running effect is ignored silently, an incomplete choice gets a toast,
  // and only then is the price checked.
  if (isEffectRunning) return;
  if (!IsArmed()) return ShowEngineRefusal("notifi_fusion_have_to_use_5_engines");
  if (!CanPay()) return;
  Commit(higherEngineSlot->Engine());
  StartRoutine(CoFusionEffect());
}

Routine PanelFusionEngine::CoFusionEffect() {
  btnFusion->object->SetActive(false);
  // Empties the slots from the last to the first. Five slots take 5 x 0.25 = 1.25 seconds, and
  // with the pause and the flare the whole effect lasts 2.75.
  for (const Ref<SlotEngine>& slot : std::views::reverse(slots)) {
    slot->ShowEffect();
    slot->RemoveEngine();
    co_await Seconds(kSecondsPerSlot);
  }
  yellowLine->SetActive(false);
  co_await Seconds(kPauseSeconds);
  lowerEngineSlot->ShowEffect();
  higherEngineSlot->ShowEffect();
  co_await Seconds(kFlareSeconds);

  isEffectRunning = false;
  // A copy, because ClearMainEngine empties the slot while the result card still needs the engine.
  const BaseEngine result = *higherEngineSlot->Engine();
  // The used engines left the grid when they were put into slots, so adding the result is enough
  // to match the saved game.
  grid->Add(result);
  ClearMainEngine();
  resultCard->Show(result);
}

void PanelFusionEngine::OnClickBtnConfirmPanelSuccess() {
  SoundManager::PlayClickButton();
  resultCard->Hide();
}

}  // namespace korvane
