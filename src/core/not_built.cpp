/*
 * Logs each request for an unbuilt feature, adding a toast only when the caller names the player.
 */
#include "core/not_built.h"

#include "core/prelude.h"
#include "core/toast.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/text/localization.h"

namespace korvane {

USES_ASSETS("term", "not_available_yet");

// Judges by the current frame's input, so ask before deferring any work.
AskedBy WhoIsAsking() {
  const bool hasActed = Input::BackPressed() || std::ranges::any_of(Input::Touches(), &Touch::IsLifted);
  return hasActed ? AskedBy::Player : AskedBy::Game;
}

void NotBuilt(std::string_view feature, AskedBy asker) {
  Log::Info("Not built: {}", feature);
  if (asker == AskedBy::Player) Toast::Show(Localize("not_available_yet"));
}

}  // namespace korvane
