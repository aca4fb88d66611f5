// The way back from a trial flight, for the scenes that one can be started from.
#pragma once

#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"

namespace korvane {

// Opens the hangar's page of the ship or wingman that was tried; after a wing, nothing.
inline void ReopenHangarAfterTrial(OpenSelectFromType origin) {
  using Tried = GameContext::TypeOpenPopupFromTry;
  if (GameContext::typeOpenPopupFromTry == Tried::Wingman) {
    PopupManagerOrlen::ShowSelectWingmanPopup(WingmanPosType::None, origin, /*needToLoadFromTry=*/true);
  } else if (GameContext::typeOpenPopupFromTry == Tried::Aircraft) {
    PopupManagerOrlen::ShowSelectAircraftPopup(origin, /*needToLoadFromTry=*/true);
  }
  GameContext::typeOpenSceneFromTry = GameContext::TypeOpenSceneFromTry::NotShow;
}

}  // namespace korvane
