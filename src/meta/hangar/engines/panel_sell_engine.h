// Turns the engines that the player picks into gold. The equipped one is never offered.
#pragma once

#include "meta/hangar/engines/engine_grid.h"

namespace korvane {

class PanelSellEngine : public Component {
 public:
  static void Describe(Schema<PanelSellEngine>& s);

  static int GetEngineGold(const BaseEngine& sold);

  void ShowPanel(EngineTypeEnum type);
  void OnClickBtnBack();

 private:
  void OnTouchedEngine(const BaseEngine& touched);
  void OnClickBtnSell();
  void UpdateSelectedAndSellText();
  int GoldEarned() const;

  Ref<EngineGrid> grid;
  Ref<Label> lGoldEarned;
  Ref<Label> lFocusedEngines;

  std::vector<BaseEngine> listFocusedEngines;
};

}  // namespace korvane
