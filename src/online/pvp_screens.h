// Which PvP screens are up. The answers of a match go to the screen that is there to take them, or wait in
// CachePvp for the next one; the screens enter and leave themselves here.
#pragma once

#include "core/prelude.h"

namespace korvane {

struct PvpScreens {
  // The PvP scene's screen hub, while that scene is loaded.
  static inline Ref<Component> hub;
  // The opponent search, while it is active.
  static inline Ref<Component> search;
  // The in-match controller, while a match scene runs.
  static inline Ref<Component> match;

  static bool HasHub() { return static_cast<bool>(hub); }
  static bool IsSearchActive() { return static_cast<bool>(search); }
  static bool HasMatch() { return static_cast<bool>(match); }
};

}  // namespace korvane
