// The answer of a button whose feature the player has not reached yet.
#pragma once

#include "app/popups/popup_manager_orlen.h"
#include "engine/text/localization.h"

namespace korvane {

inline void ShowUnlockToast(int level, float seconds = PopupManagerOrlen::kToastSeconds) {
  const std::string text = Localize("msg_unlock_by_level", {{"level_number", level}});
  PopupManagerOrlen::ShowTextNotifiToast(text, /*clickSuccess=*/false, seconds);
}

}  // namespace korvane
