#include "core/event_name.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "game/fight/main_scene.h"
#include "online/state/online_state.h"

namespace korvane {

// The pause button. A match against others can be paused only once it has started.
class MainButton : public Component {
 public:
  static void Describe(Schema<MainButton>& s) { s.Base<Component>().Operations(OP(PauseButtonClick)); }

  void OnEnabled() override {
    Online::Picks().canPause = false;
    for (const auto start : {EventName::PVP::StartGamePVP, EventName::PVP::StartGamePVP2v2})
      Messages::Subscribe(this, start, [] { Online::Picks().canPause = true; });
  }
  void OnDisabled() override { Messages::UnsubscribeAll(this); }

  void PauseButtonClick() { MainScene::Instance()->Pause(MainScene::PauseCause::Button); }
};
REGISTER_COMPONENT(MainButton);

}  // namespace korvane
