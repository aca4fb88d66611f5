/*
 * Sells a picked set of unequipped engines of one type. ShowPanel empties the picks and fills the
 * grid, touches add or remove picks, and OnClickBtnSell discards them, pays the gold and sends
 * kEdited so that listeners can reload. The picks are copies of engines, so they are checked
 * against the save again before the sale.
 */
#include "meta/hangar/engines/panel_sell_engine.h"

#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "core/save/wallet.h"
#include "core/sound/sound_manager.h"
#include "core/tables/engine_sheets.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/ui/label.h"
#include "meta/hangar/engines/engine_messages.h"
#include "meta/hangar/engines/owned_engines.h"

namespace korvane {
namespace {

std::string Captioned(std::string_view term, std::string_view value) {
  return fmt::format("[cdcdcd]{}: [b][ffffff]{}[-][/b][-]", Localize(term), value);
}

}  // namespace

USES_ASSETS("term", "selected", "label_sell_for", "Notifi_HaveReceived_ChangeKey", "gold");

void PanelSellEngine::Describe(Schema<PanelSellEngine>& s) {
  s.Base<Component>().Fields(FIELD(grid).Required(), FIELD(lGoldEarned).Required(),
                             FIELD(lFocusedEngines).Required());
  s.Operations(OP(OnClickBtnSell), OP(OnClickBtnBack));
}
REGISTER_COMPONENT(PanelSellEngine);

// The star level chooses the row and the rarity the amount within it.
int PanelSellEngine::GetEngineGold(const BaseEngine& sold) {
  return SellEnginesSheet::Get(sold.StarLevel).At(sold.Rarity);
}

void PanelSellEngine::ShowPanel(EngineTypeEnum type) {
  // Picks of an earlier showing may be of another type or already gone.
  listFocusedEngines.clear();
  object->SetActive(true);
  grid->onTouched = [this](const BaseEngine& touched) { OnTouchedEngine(touched); };
  grid->marksOf = [this](const BaseEngine& listed) {
    return EngineMarks{.focused = std::ranges::count(listFocusedEngines, listed) > 0};
  };
  std::vector<BaseEngine> offered = OwnedEngines::All(type);
  std::erase_if(offered, OwnedEngines::IsEquipped);
  grid->Open(std::move(offered));
  UpdateSelectedAndSellText();
}

void PanelSellEngine::OnClickBtnBack() {
  SoundManager::PlayClickButton();
  object->SetActive(false);
}

void PanelSellEngine::OnTouchedEngine(const BaseEngine& touched) {
  // A touch toggles: std::erase returns how many it removed, and 0 means that the engine was not
  // picked yet, so it is added.
  if (std::erase(listFocusedEngines, touched) == 0) listFocusedEngines.push_back(touched);
  grid->Refresh();
  UpdateSelectedAndSellText();
}

// Pays only for what is still held.
void PanelSellEngine::OnClickBtnSell() {
  std::erase_if(listFocusedEngines, [](const BaseEngine& picked) { return !OwnedEngines::IsHeld(picked); });
  // Counted after the lost picks are dropped and before std::exchange empties the list, or it
  // would be 0. The loop then goes over the old picks while the member is already empty.
  const int goldEarned = GoldEarned();
  for (const BaseEngine& sold : std::exchange(listFocusedEngines, {})) {
    OwnedEngines::Discard(sold);
    grid->Remove(sold);
  }
  Wallet::Add(BuyType::Gold, goldEarned, Why_SourceSink::SellEngine, Where_SourceSink::Unknown);

  const std::string reward = "\n" + GameContext::AmountOf(goldEarned, "gold");
  PopupManagerOrlen::ShowTextNotifiToast(Localize("Notifi_HaveReceived_ChangeKey", {{"reward", reward}}),
                                         /*clickSuccess=*/true);
  // Comes after the grid has lost the sold engines, so both numbers are the new ones: selling 3 of
  // 40 leaves 0/37. The message goes last, when the save, the wallet and this panel are up to
  // date.
  UpdateSelectedAndSellText();
  Messages::Send(EngineMessages::kEdited);
}

void PanelSellEngine::UpdateSelectedAndSellText() {
  lFocusedEngines->SetText(
      Captioned("selected", fmt::format("{}/{}", listFocusedEngines.size(), grid->Engines().size())));
  lGoldEarned->SetText(Captioned("label_sell_for", GameContext::FormatNumber(GoldEarned())));
}

int PanelSellEngine::GoldEarned() const {
  int gold = 0;
  for (const BaseEngine& picked : listFocusedEngines)
    gold += GetEngineGold(picked);
  return gold;
}

}  // namespace korvane
