// Starts an attempt at an extra mode. It takes off whatever devices the mode is flown without, and lets each
// of the day's aircraft, or each drone, fly once.
#pragma once

#include "meta/extra_modes/extra_mode_sheet.h"

namespace korvane {

class PopupSelectLevelExtra : public Component {
 public:
  static void Describe(Schema<PopupSelectLevelExtra>& s);

  void ButtonStart();
  void ButtonBack();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void CheckDevices();

  Ref<ExtraModeDevices> available;
  Ref<Object> gButtonNext;
  Ref<Label> labelWarning;
};

}  // namespace korvane
