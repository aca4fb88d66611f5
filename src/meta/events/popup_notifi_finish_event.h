// An invitation into the event, which the home screen's back key also closes.
#pragma once

#include "core/prelude.h"
#include "engine/ui/label.h"

namespace korvane {

class PopupNotifiFinishEvent : public Component {
 public:
  static void Describe(Schema<PopupNotifiFinishEvent>& s);

  void StartButton();
  void CancelButton();

 private:
  Ref<Label> textNotifi;
};

}  // namespace korvane
