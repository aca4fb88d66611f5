// Asks before the back key leaves the game.
#include "app/popups/popup_manager_orlen.h"
#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"
#include "engine/scene/run.h"

namespace korvane {
namespace {

// Keeps no state and takes no data, so each opening is alike. Both buttons play the click before
// they act: Yes quits the game, No only has the manager hide the popup.
class ExitPopup : public Component {
 public:
  static void Describe(Schema<ExitPopup>& s) { s.Base<Component>().Operations(OP(ButtonYes), OP(ButtonNo)); }

  void ButtonYes() {
    SoundManager::PlayClickButton();
    Run::Quit();
  }

  void ButtonNo() {
    SoundManager::PlayClickButton();
    PopupManagerOrlen::HideExitGamePopup();
  }
};
REGISTER_COMPONENT(ExitPopup);

}  // namespace
}  // namespace korvane
