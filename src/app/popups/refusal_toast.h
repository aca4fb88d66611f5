// The answer of a button in the shop or the hangar that cannot do what it offers.
#pragma once

#include "app/popups/popup_manager_orlen.h"
#include "engine/text/localization.h"

namespace korvane {

inline void ShowRefusal(const std::string& text, float seconds = 1.5f) {
  PopupManagerOrlen::ShowTextNotifiToast(text, /*clickSuccess=*/false, seconds);
}

}  // namespace korvane
