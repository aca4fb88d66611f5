// Starts an attempt at boss assault. Each of the day's four aircraft flies once; when all have flown, they
// can be bought back for gems.
#pragma once

#include "meta/modes/mode_widgets.h"

namespace korvane {

class PopupSelectLevelBossAssault : public Component {
 public:
  static void Describe(Schema<PopupSelectLevelBossAssault>& s);

  void ButtonStart();
  void ButtonBuyLife();
  void ButtonBack();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnChooseAirCraft();

  int gemValue = 100;
  Ref<DailyDeviceStrip> aircraft;
  Ref<Object> gButtonNext;
  Ref<Object> gButtonBuy;
  Ref<Label> lBuyLife;
  Ref<Label> labelWarning;
};

}  // namespace korvane
