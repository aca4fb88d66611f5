// Gives an engine one more star. The engines that are sacrificed bring points, and the points give the chance
// of success; they and the price are lost either way.
#pragma once

#include "meta/hangar/engines/engine_workbench.h"

namespace korvane {

class PanelRankUpEngine : public EngineWorkbench {
 public:
  static void Describe(Schema<PanelRankUpEngine>& s);

  // Per cent.
  static int SuccessRate(int usedPoint, int requiredPoint);

  void ShowPanel(const BaseEngine& target);
  void OnClickBtnBack() override;

 private:
  void OnClickBtnRankUp();
  void OnClickBtnConfirmPanelSuccess();
  void OnSlotsChanged() override;
  void UpdateEngineInfo();
  void UpdateYellowLines();
  BaseEngine HigherEngine() const;
  int CurrentSuccessRate() const;
  Routine CoUpgradeEffect(bool succeeded);

  Ref<EngineDetails> lowerDetails;
  Ref<EngineDetails> higherDetails;
  Ref<Label> lSuccessRate;
  // A line rises from each filled slot, runs across to the middle and up to the engine.
  std::vector<Ref<Object>> topYellowLines;
  Ref<Image> yellowHorLine;
  Ref<Object> yellowVerLine;
  Ref<Object> leftCoverYellowLine;
  Ref<Object> rightCoverYellowLine;
  // The horizontal line's left end when it starts at slot 0, 1 or 2, and its width over 1 to 4 slot gaps.
  std::vector<float> yellowHorLineSlotPos{-200, -104, -8};
  std::vector<float> yellowHorLineWidth{112, 208, 304, 400};
  Ref<Object> notMaxRankObjs;
  Ref<Object> maxRankObj;
  Ref<ParticleSystem> fxUpgradeFailed;
  Ref<ParticleSystem> fxUpgradeSuccessed;

  std::optional<BaseEngine> lowerEngine;
};

}  // namespace korvane
