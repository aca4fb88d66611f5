/*
 * Shows the owned engines of one type in a grid and keeps one of them in focus, which the details,
 * the equip button and the rank-up and fusion buttons work on. ShowPanel must come first: it sets
 * the type, gives the grid its callbacks and fills it. Later changes arrive as the kEdited message
 * or as a newly loaded profile, and both end in ReloadUI, which fills the grid again and chooses
 * the focus afresh. Focus changes go through UpdateFocusEngine, so that the grid marks, the button
 * text and the details agree.
 */
#include "meta/hangar/engines/panel_inventory_engine.h"

#include "core/save/sorn_cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/ui/label.h"
#include "meta/hangar/engines/engine_messages.h"
#include "meta/hangar/engines/engine_toasts.h"
#include "meta/hangar/engines/owned_engines.h"
#include "meta/hangar/engines/panel_fusion_engine.h"
#include "meta/hangar/engines/panel_rank_up_engine.h"
#include "meta/hangar/engines/panel_sell_engine.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// Compared with the engines in the grid, which are those of one type: 89 gives no warning, 90
// does.
constexpr size_t kNearlyFull = 90;
constexpr float kBlinkSeconds = 0.15f;
constexpr Color kWarningColor{1, 0, 0, 1};
constexpr Color kPlainColor{1, 1, 1, 1};

std::string StorageText(const EngineGrid& grid) {
  return fmt::format("{}/{}", grid.Engines().size(), SornCacheGame::kEngineSlots);
}

}  // namespace

USES_ASSETS("term", "equip", "unequip", "current", "noti_reach_max_rank");

void PanelInventoryEngine::Describe(Schema<PanelInventoryEngine>& s) {
  s.Base<Component>().Fields(FIELD(panelRankUp).Required(), FIELD(panelFusion).Required(),
                             FIELD(panelSell).Required(), FIELD(grid).Required(), FIELD(details).Required(),
                             FIELD(noEngines).Required(), FIELD(lTotalEngine).Required(),
                             FIELD(lEquip).Required(), FIELD(lCurrentStorage).Required(),
                             FIELD(panelMaxStorage).Required());
  s.Operations(OP(OnClickBtnEquip), OP(OnClickBtnRankUp), OP(OnClickBtnFusion), OP(OnClickBtnSell),
               OP(OnClickBtnBack), OP(OnClickBtnClosePanelMaxStorage),
               OP_AS("SetListEngines", [](PanelInventoryEngine&) { SetListEngines(); }));
}
REGISTER_COMPONENT(PanelInventoryEngine);

void PanelInventoryEngine::SetListEngines() {
  // One count for each type, counted from type 1: it gets 99 engines, and type 6 gets 50. A type
  // past the sixth would make at() throw.
  constexpr std::array kCounts = {99, 90, 80, 70, 60, 50};
  constexpr int kVariants = 3;
  constexpr int kTopStar = 10;
  for (const EngineTypeEnum type : EnumValues<EngineTypeEnum>()) {
    for (int i = 0; i < kCounts.at(ToInt(type) - 1); ++i) {
      // Ids of one type lie six apart, six being the number of counts: type 2 draws from 2, 8 and
      // 14.
      const int id = ToInt(type) + std::ssize(kCounts) * Random::Range(0, kVariants);
      const int stars = Random::Range(1, kTopStar + 1);
      const auto rarity = static_cast<EngineRarity>(Random::Range(1, ToInt(EngineRarity::Legendary) + 1));
      SornCacheGame::AddEngineToInventory(type, std::to_string(id), stars, rarity);
    }
  }
}

// Both subscriptions capture this, so OnDisabled has to take both away.
void PanelInventoryEngine::OnEnabled() {
  Messages::Subscribe(this, EngineMessages::kEdited, [this] { ReloadUI(); });
  Online().account.session.loadedProfile.Add(this, [this] { TakeCopy(); });
}

void PanelInventoryEngine::OnDisabled() {
  Messages::UnsubscribeAll(this);
  Online().account.session.loadedProfile.Remove(this);
}

// A copy of the saved game taken meanwhile, another device's, may lack the engines on show: a sale lists the
// copy's afresh, and a rank-up or fusion, whose slots hold engines that may be gone, closes.
void PanelInventoryEngine::TakeCopy() {
  panelRankUp->object->SetActive(false);
  panelFusion->object->SetActive(false);
  // ShowPanel also empties the sale's picks, which may name engines that the new copy lacks.
  if (panelSell->object->IsActiveSelf()) panelSell->ShowPanel(engineType);
  ReloadUI();
}

void PanelInventoryEngine::ShowPanel(EngineTypeEnum type) {
  engineType = type;
  panelRankUp->object->SetActive(false);
  panelFusion->object->SetActive(false);
  panelSell->object->SetActive(false);
  object->SetActive(true);
  grid->onTouched = [this](const BaseEngine& touched) {
    focusedEngine = touched;
    UpdateFocusEngine();
  };
  // The focus is read when the grid asks, not when the callback is set, so a new focus shows only
  // after grid->Refresh(). An empty focus equals no engine, and then nothing is marked as focused.
  grid->marksOf = [this](const BaseEngine& listed) {
    return EngineMarks{.focused = listed == focusedEngine, .equipped = OwnedEngines::IsEquipped(listed)};
  };
  grid->Open(OwnedEngines::All(type));
  FocusEquippedOrFirst();
  UpdateTotal();
  // Done here and not in ReloadUI, so the notice comes up on opening the panel and not again after
  // each edit.
  CheckMaxStorage();
}

void PanelInventoryEngine::ReloadUI() {
  grid->Reload(OwnedEngines::All(engineType));
  FocusEquippedOrFirst();
  UpdateTotal();
}

// The focus is a copy of an engine, which an edit may have changed or removed, so it is replaced
// and not kept. With nothing equipped the first listed engine takes it, and with an empty grid it
// stays empty.
void PanelInventoryEngine::FocusEquippedOrFirst() {
  focusedEngine = OwnedEngines::Equipped(engineType);
  if (!focusedEngine && !grid->Engines().empty()) focusedEngine = grid->Engines().front();
  UpdateFocusEngine();
}

void PanelInventoryEngine::UpdateFocusEngine() {
  grid->Refresh();
  lEquip->SetTerm(focusedEngine && OwnedEngines::IsEquipped(*focusedEngine) ? "unequip" : "equip");
  noEngines->SetActive(!focusedEngine);
  if (focusedEngine) {
    details->Show(*focusedEngine);
  } else {
    details->Hide();
  }
}

void PanelInventoryEngine::UpdateTotal() {
  lTotalEngine->SetText(StorageText(*grid));
  lTotalEngine->SetColor(kPlainColor);
  // Ends the blinking of an earlier call, or two routines would set the colour by turns. The plain
  // colour is set as well, since the blinking may stop on red.
  StopAllRoutines();
  if (IsNearlyFull()) StartRoutine(CoTotalEngineNumberEffect());
}

Routine PanelInventoryEngine::CoTotalEngineNumberEffect() {
  // Has no end of its own; UpdateTotal stops it.
  for (bool isRed = true;; isRed = !isRed) {
    lTotalEngine->SetColor(isRed ? kWarningColor : kPlainColor);
    co_await Seconds(kBlinkSeconds);
  }
}

bool PanelInventoryEngine::IsNearlyFull() const {
  return grid->Engines().size() >= kNearlyFull;
}

void PanelInventoryEngine::CheckMaxStorage() {
  lCurrentStorage->SetText(fmt::format("{}: [FF2600]{}[-]", Localize("current"), StorageText(*grid)));
  panelMaxStorage->SetActive(IsNearlyFull());
}

void PanelInventoryEngine::OnClickBtnEquip() {
  if (!focusedEngine) return;
  // Read before the save changes, because afterwards IsEquipped would give the opposite answer and
  // the wrong message would go out. Index 0 stands for no engine equipped.
  const bool wasEquipped = OwnedEngines::IsEquipped(*focusedEngine);
  SornCacheGame::SetEngineChosen(engineType, wasEquipped ? 0 : focusedEngine->Index);
  UpdateFocusEngine();
  Messages::Send(wasEquipped ? EngineMessages::kUnequipped : EngineMessages::kEquipped, *focusedEngine);
}

void PanelInventoryEngine::OnClickBtnRankUp() {
  if (!focusedEngine) return;
  if (!OwnedEngines::CanRankUp(*focusedEngine)) return ShowEngineRefusal("noti_reach_max_rank");
  panelRankUp->ShowPanel(*focusedEngine);
}

// The focused engine only decides whether the panel opens. The panel is given the type, not the
// engine, so the focus is not carried over.
void PanelInventoryEngine::OnClickBtnFusion() {
  if (!focusedEngine) return;
  if (!OwnedEngines::CanFuse(*focusedEngine)) return ShowEngineRefusal("noti_reach_max_rank");
  panelFusion->ShowPanel(engineType);
}

void PanelInventoryEngine::OnClickBtnSell() {
  panelSell->ShowPanel(engineType);
}

void PanelInventoryEngine::OnClickBtnClosePanelMaxStorage() {
  panelMaxStorage->SetActive(false);
}

// Closes one layer for each press, the notice before the panels and this panel last. An open panel
// gets the press through its own handler, so the click sound here is only for closing this one.
void PanelInventoryEngine::OnClickBtnBack() {
  if (panelMaxStorage->IsActiveSelf()) return OnClickBtnClosePanelMaxStorage();
  if (panelRankUp->object->IsActiveSelf()) return panelRankUp->OnClickBtnBack();
  if (panelSell->object->IsActiveSelf()) return panelSell->OnClickBtnBack();
  if (panelFusion->object->IsActiveSelf()) return panelFusion->OnClickBtnBack();
  SoundManager::PlayClickButton();
  object->SetActive(false);
}

}  // namespace korvane
