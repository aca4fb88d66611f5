// The result of an attempt at an extra mode. It draws a reward for each threshold that the attempt reached.
// They are stored nowhere, so the screen cannot be left until the claim popup has paid them.
#pragma once

#include "core/back_key.h"
#include "kit/delay.h"
#include "meta/extra_modes/extra_mode_sheet.h"

namespace korvane {

class PopupCompleteExtra : public Component {
 public:
  static void Describe(Schema<PopupCompleteExtra>& s);

  void ButtonBack();

  void OnStarted() override;
  void OnFrame() override;

 private:
  Ref<ExtraModeSheet> sheet;
  Ref<Label> lProgress;
  DisposableCoroutine pendingClaim;
  BackKey backKey;
};

}  // namespace korvane
