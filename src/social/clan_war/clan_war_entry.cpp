// How an accepted clan-war start enters its level: the carried items are paid for, then the loading screen.
#include "app/loading_scene_manager.h"
#include "meta/level_start/start_item_toggles.h"
#include "online/clan_war_levels.h"

namespace korvane {
namespace {

const bool entersLevels = ClanWarLevels::LoadWith([](const std::string& scene) {
  StartItemToggles::SpendChosen();
  LoadingSceneManager::LoadSceneHomeUI(scene);
});

}  // namespace
}  // namespace korvane
