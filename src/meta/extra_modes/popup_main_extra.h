// The main screen of the extra modes: daily challenges for an aircraft alone, for two drones, and one day for
// a wing. Its first page offers the three kinds, and its second presents the chosen kind's mode.
#pragma once

#include "app/popups/popup_key.h"
#include "core/back_key.h"
#include "meta/extra_modes/extra_mode_sheet.h"

namespace korvane {

class PopupMainExtra : public Component, public OpensWith<bool> {
 public:
  static void Describe(Schema<PopupMainExtra>& s);

  void OpenWith(const bool& fromEndGame) override;
  void ButtonModeAircraft() { Choose(Type_Mode_Extra::Aircraft); }
  void ButtonModeDrone();
  void ButtonModeWing() { Choose(Type_Mode_Extra::Wing); }
  void ButtonBack();
  void ButtonNext();

  void OnFrame() override;

 private:
  void Choose(Type_Mode_Extra kind);
  void ShowPage(bool ofChosenKind);

  Ref<Object> panelSelectMode;
  Ref<Object> panelMain;
  Ref<Label> lNameModeAircraft;
  Ref<Label> lNameModeDrone;
  Ref<Label> lNameModeWing;
  Ref<Image> sImageModeAircraft;
  Ref<Image> sImageModeDrone;
  Ref<ExtraModeSheet> sheet;
  Ref<ExtraModeDevices> available;
  BackKey backKey;
};

}  // namespace korvane
