// The home screen's button to the quests and achievements. They light its glow while something can be
// claimed.
#pragma once

#include "core/singleton.h"

namespace korvane {

class PanelBtnQA : public Singleton<PanelBtnQA> {
 public:
  static void Describe(Schema<PanelBtnQA>& s);

  void Button_Quest_Achi();

  Ref<Object> glowBtnQA;
};

}  // namespace korvane
