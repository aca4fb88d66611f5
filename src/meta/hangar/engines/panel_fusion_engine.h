// Raises an engine's rarity by one, for a price and five other engines of its rarity. It never fails.
#pragma once

#include "meta/hangar/engines/engine_workbench.h"

namespace korvane {

class PanelFusionEngine : public EngineWorkbench {
 public:
  static void Describe(Schema<PanelFusionEngine>& s);

  void ShowPanel(EngineTypeEnum type);

 private:
  void OnTouchedEngine(const BaseEngine& touched) override;
  void OnSlotsChanged() override;
  void OnTouchLowerEngineSlot();
  void OnClickBtnFusion();
  void OnClickBtnConfirmPanelSuccess();
  void ChooseMainEngine(const BaseEngine& chosen);
  void ClearMainEngine();
  EngineMarks MarksOf(const BaseEngine& listed) const;
  bool IsArmed() const { return Offered().size() == slots.size(); }
  Routine CoFusionEffect();

  Ref<SlotEngine> lowerEngineSlot;
  Ref<SlotEngine> higherEngineSlot;
  Ref<Object> yellowLine;
  Ref<Image> btnFusion;
  Ref<Label> lHint;
};

}  // namespace korvane
