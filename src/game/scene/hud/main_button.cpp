#include "engine/content/schema.h"
#include "game/fight/main_scene.h"
#include "online/state/online_state.h"

namespace korvane {

// The pause button. A match against others can be paused only once it has started.
class MainButton : public Component {
 public:
  static void Describe(Schema<MainButton>& s) { s.Base<Component>().Operations(OP(PauseButtonClick)); }

  void OnEnabled() override {
    // The 2v2 battle allows it itself as its clock starts.
    Online::Picks().canPause = false;
    Online().match.started.Add(this, [] { Online::Picks().canPause = true; });
  }
  void OnDisabled() override { Online().match.started.Remove(this); }

  void PauseButtonClick() { MainScene::Instance()->Pause(MainScene::PauseCause::Button); }
};
REGISTER_COMPONENT(MainButton);

}  // namespace korvane
