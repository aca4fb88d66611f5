/*
 * Answers the two buttons of the event's invitation: one closes it, the other leads into the event
 * if the player is online.
 */
#include "meta/events/popup_notifi_finish_event.h"

#include "app/feature_gates.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"

namespace korvane {

void PopupNotifiFinishEvent::Describe(Schema<PopupNotifiFinishEvent>& s) {
  s.Base<Component>().Fields(FIELD(textNotifi));
  s.Operations(OP(StartButton), OP(CancelButton));
}
REGISTER_COMPONENT(PopupNotifiFinishEvent);

void PopupNotifiFinishEvent::CancelButton() {
  SoundManager::PlayClickButton();
  PopupManagerOrlen::HideNotifiFinishEventPopup();
}

// Offline the notice stays, and the mode is left as it was.
void PopupNotifiFinishEvent::StartButton() {
  SoundManager::PlayClickButton();
  if (!Gate::IsOnline()) return PopupManager::ShowToast(Localize("notifi_pvp_disconnect_server"));
  // These steps run only online. The mode is set before the event popup opens, so that it is
  // already Events there, and the invitation is hidden last.
  GameContext::modeGamePlay = GameContext::ModeGamePlay::Events;
  PopupManagerOrlen::ShowEventPopup();
  PopupManagerOrlen::HideNotifiFinishEventPopup();
}

}  // namespace korvane
