/*
 * Adds a star to one engine by a roll whose chance comes from the engines in the slots. ShowPanel
 * sets lowerEngine, which nearly all the other methods dereference, and lists the candidates; each
 * change of the slots then redraws the chance and the lines. A press of the button rolls, updates
 * lowerEngine and calls Commit before CoUpgradeEffect starts, so the effect only plays out a
 * result that is already settled.
 */
#include "meta/hangar/engines/panel_rank_up_engine.h"

#include "core/sound/sound_manager.h"
#include "core/tables/engine_sheets.h"
#include "core/util/sorn_utils.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/hangar/engines/engine_toasts.h"
#include "meta/hangar/engines/owned_engines.h"

namespace korvane {
namespace {

// Both the cap of the chance and the number of outcomes of the roll, which must stay equal for a
// full chance to be certain.
constexpr int kCertain = 100;
constexpr float kSuccessSeconds = 1;
constexpr float kFailureSeconds = 0.5f;

}  // namespace

USES_ASSETS("term", "noti_sacrifice_one_engine_at_least", "noti_upgrade_fail");

void PanelRankUpEngine::Describe(Schema<PanelRankUpEngine>& s) {
  s.Base<EngineWorkbench>().Fields(
      FIELD(lowerDetails).Required(), FIELD(higherDetails).Required(), FIELD(lSuccessRate).Required(),
      FIELD(topYellowLines).Required(), FIELD(yellowHorLine).Required(), FIELD(yellowVerLine).Required(),
      FIELD(leftCoverYellowLine).Required(), FIELD(rightCoverYellowLine).Required(),
      FIELD(notMaxRankObjs).Required(), FIELD(maxRankObj).Required(), FIELD(fxUpgradeFailed).Required(),
      FIELD(fxUpgradeSuccessed).Required());
  s.Operations(OP(OnClickBtnRankUp), OP(OnClickBtnConfirmPanelSuccess));
}
REGISTER_COMPONENT(PanelRankUpEngine);

// 30 points of 120 give 25, and 240 of 120 give 200, which is capped at 100. The cast keeps the
// fraction for the rounding, where whole-number division would drop it. A requirement of zero or
// less gives no chance instead of a division by zero.
int PanelRankUpEngine::SuccessRate(int usedPoint, int requiredPoint) {
  if (requiredPoint <= 0) return 0;
  return std::min(kCertain, SornUtils::RoundToCeil(static_cast<float>(usedPoint) * kCertain / requiredPoint));
}

void PanelRankUpEngine::ShowPanel(const BaseEngine& target) {
  lowerEngine = target;
  std::vector<BaseEngine> candidates = OwnedEngines::All(target.Type);
  // The target can't be its own sacrifice, and the equipped engine is not offered either.
  std::erase(candidates, target);
  std::erase_if(candidates, OwnedEngines::IsEquipped);
  Open(std::move(candidates));
  UpdateEngineInfo();
}

// While the result card is up, back does nothing: the card closes by its own button, whose handler
// also checks for the top star.
void PanelRankUpEngine::OnClickBtnBack() {
  if (!resultCard->object->IsActiveSelf()) EngineWorkbench::OnClickBtnBack();
}

void PanelRankUpEngine::OnClickBtnConfirmPanelSuccess() {
  SoundManager::PlayClickButton();
  resultCard->Hide();
  // Closes the panel when the new star was the last. Otherwise it stays open, with the raised
  // engine as the next target.
  if (!OwnedEngines::CanRankUp(*lowerEngine)) object->SetActive(false);
}

void PanelRankUpEngine::OnClickBtnRankUp() {
  if (isEffectRunning) return;
  if (Offered().empty()) return ShowEngineRefusal("noti_sacrifice_one_engine_at_least");
  if (!CanPay()) return;

  // The roll is one of 0 to 99, so a chance of 25 wins on 0 to 24, a chance of 100 always and 0
  // never. It has to come before the effect, which empties the slots that the chance is counted
  // from.
  const bool succeeded = Random::Range(0, kCertain) < CurrentSuccessRate();
  if (succeeded) {
    lowerEngine = HigherEngine();
  } else {
    for (size_t i = 0; i < slots.size(); ++i) {
      if (const auto& lost = slots[i]->Engine()) Log::Error("Failed: {} * {}", i, lost->ToString());
    }
  }
  Commit(succeeded ? lowerEngine : std::nullopt);
  StartRoutine(CoUpgradeEffect(succeeded));
}

Routine PanelRankUpEngine::CoUpgradeEffect(bool succeeded) {
  for (const Ref<SlotEngine>& slot : slots) {
    // An empty slot is passed over without a wait, so two offered engines take two waits.
    if (slot->IsEmpty()) continue;
    slot->ShowEffect();
    slot->RemoveEngine();
    co_await Seconds(kSecondsPerSlot);
  }
  co_await Seconds(kPauseSeconds);
  (succeeded ? fxUpgradeSuccessed : fxUpgradeFailed)->Play();
  co_await Seconds(succeeded ? kSuccessSeconds : kFailureSeconds);

  isEffectRunning = false;
  UpdateEngineInfo();
  if (succeeded) {
    resultCard->Show(*lowerEngine);
  } else {
    ShowEngineRefusal("noti_upgrade_fail");
  }
}

// After a success lowerEngine is already the raised engine, so this shows the step after it.
void PanelRankUpEngine::UpdateEngineInfo() {
  const bool canRankUp = OwnedEngines::CanRankUp(*lowerEngine);
  notMaxRankObjs->SetActive(canRankUp);
  maxRankObj->SetActive(!canRankUp);
  lowerDetails->Show(*lowerEngine);
  if (canRankUp) {
    const BaseEngine higher = HigherEngine();
    // The price row is that of the star to be reached: going from 3 to 4 reads row 4. At the top
    // star there is no next row to read, and the old price is left as it was.
    const EngineRankUpRow& row = EngineRankUpSheet::Get(higher.StarLevel);
    higherDetails->Show(higher);
    SetPrice(row.gold, row.gem);
  }
  OnSlotsChanged();
}

void PanelRankUpEngine::OnSlotsChanged() {
  UpdateYellowLines();
  lSuccessRate->SetText(fmt::format("{}%", CurrentSuccessRate()));
}

// The line always reaches the middle slot, 2. With slots 0 and 3 filled it runs from 0 to 3:
// position -200, width 304, both covers on. With only slot 4 it runs from 2 to 4: position -8,
// width 208, right cover on. With only slot 2 there is no horizontal line, just the upright one.
void PanelRankUpEngine::UpdateYellowLines() {
  constexpr int kMiddle = 2;
  std::optional<int> lowest;
  std::optional<int> highest;
  for (int i = 0; i < std::ssize(slots); ++i) {
    topYellowLines.at(i)->SetActive(!slots[i]->IsEmpty());
    if (slots[i]->IsEmpty()) continue;
    if (!lowest) lowest = i;
    highest = i;
  }
  leftCoverYellowLine->SetActive(false);
  rightCoverYellowLine->SetActive(false);
  yellowVerLine->SetActive(lowest.has_value());
  const int start = std::min(lowest.value_or(kMiddle), kMiddle);
  const int end = std::max(highest.value_or(kMiddle), kMiddle);
  yellowHorLine->object->SetActive(lowest && start < end);
  if (!lowest || start == end) return;
  yellowHorLine->object->SetLocalPosition2D(
      {yellowHorLineSlotPos.at(start), yellowHorLine->object->LocalPosition().y});
  yellowHorLine->SetWidth(yellowHorLineWidth.at(end - start - 1));
  leftCoverYellowLine->SetActive(*lowest < kMiddle);
  rightCoverYellowLine->SetActive(*highest > kMiddle);
}

BaseEngine PanelRankUpEngine::HigherEngine() const {
  BaseEngine higher = *lowerEngine;
  ++higher.StarLevel;
  return higher;
}

// Each offered engine brings the points of its own star's row, while the requirement is read from
// the row of the star to be reached.
int PanelRankUpEngine::CurrentSuccessRate() const {
  if (!OwnedEngines::CanRankUp(*lowerEngine)) return 0;
  int usedPoint = 0;
  for (const BaseEngine& offered : Offered())
    usedPoint += EngineRankUpSheet::Get(offered.StarLevel).star_point;
  return SuccessRate(usedPoint, EngineRankUpSheet::Get(HigherEngine().StarLevel).required_point);
}

}  // namespace korvane
