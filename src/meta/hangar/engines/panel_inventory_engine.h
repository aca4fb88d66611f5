// All the engines of one type. The one in focus is described and can be equipped, and the rank-up, fusion
// and selling panels open from here.
#pragma once

#include "meta/hangar/engines/engine_grid.h"

namespace korvane {

class PanelFusionEngine;
class PanelRankUpEngine;
class PanelSellEngine;

class PanelInventoryEngine : public Component {
 public:
  static void Describe(Schema<PanelInventoryEngine>& s);

  // For developers: fills the inventories with random engines.
  static void SetListEngines();

  void ShowPanel(EngineTypeEnum type);
  void OnClickBtnBack();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ReloadUI();
  void TakeCopy();
  void FocusEquippedOrFirst();
  void UpdateFocusEngine();
  void UpdateTotal();
  void CheckMaxStorage();
  bool IsNearlyFull() const;
  Routine CoTotalEngineNumberEffect();

  void OnClickBtnEquip();
  void OnClickBtnRankUp();
  void OnClickBtnFusion();
  void OnClickBtnSell();
  void OnClickBtnClosePanelMaxStorage();

  Ref<PanelRankUpEngine> panelRankUp;
  Ref<PanelFusionEngine> panelFusion;
  Ref<PanelSellEngine> panelSell;
  Ref<EngineGrid> grid;
  Ref<EngineDetails> details;
  Ref<Object> noEngines;
  Ref<Label> lTotalEngine;
  Ref<Label> lEquip;
  Ref<Label> lCurrentStorage;
  Ref<Object> panelMaxStorage;

  EngineTypeEnum engineType = EngineTypeEnum::ActiveSkillDamage;
  std::optional<BaseEngine> focusedEngine;
};

}  // namespace korvane
