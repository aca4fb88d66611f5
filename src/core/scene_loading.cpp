/*
 * Passes scene changes to whichever loading screens were registered, and logs them where there are
 * none.
 */
#include "core/scene_loading.h"

#include "core/prelude.h"
#include "engine/base/log.h"

namespace korvane {
namespace {

// Built at first use, so ShowWith can run during static loading in any order.
SceneLoading::Screens& Shown() {
  static SceneLoading::Screens screens;
  return screens;
}

}  // namespace

void SceneLoading::BehindMenus(const std::string& scene) {
  if (Shown().behindMenus)
    Shown().behindMenus(scene);
  else
    Log::Info("A change to {} with no loading screen", scene);
}

void SceneLoading::BehindBattle(const std::string& scene) {
  if (Shown().behindBattle)
    Shown().behindBattle(scene);
  else
    Log::Info("A change to {} with no loading screen", scene);
}

bool SceneLoading::IsOpen() {
  // Each callback is tested by itself, since Screens may be partly filled.
  return Shown().isOpen && Shown().isOpen();
}

bool SceneLoading::ShowWith(Screens screens) {
  Shown() = std::move(screens);
  return true;
}

}  // namespace korvane
