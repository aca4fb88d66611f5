// The pause screen of every mode. Quitting and restarting pay what has been collected, and then leave by a
// route that depends on the mode.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class Label;
}

namespace korvane {

class PopupPause : public Component {
 public:
  static void Describe(Schema<PopupPause>& s);
  void OnEnabled() override;

  void Resume();
  // Restarts the level.
  void Reset();
  // Quits it.
  void BackListLevel();

 private:
  void ChangeUiQuestEndLess();
  void SettleAndClose();

  Ref<Label> lNumLevel;
  Ref<Object> buttonRestart;
  Ref<Object> bgQuestEndless;
  std::vector<Ref<Label>> quests;
};

}  // namespace korvane
