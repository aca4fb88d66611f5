// Stand-ins that give way to the player's own definitions.
#include "core/not_built.h"
#include "game/player/all_player_manager.h"
#include "game/player/player_controller.h"
#include "game/player/player_init.h"
#include "game/player/ships/aircraft.h"

namespace korvane {

// Weak, so a strong definition linked in replaces it without a duplicate symbol. The empty
// reference makes MainScene::MayPause refuse the button's and the application's pause.
[[gnu::weak]] Ref<Aircraft> AllPlayerManager::LocalShip() {
  return {};
}
// From here on, a call reports what is absent instead of returning an empty answer.
[[gnu::weak]] void PlayerController::PlayerWin() {
  NotBuilt("the player");
}
[[gnu::weak]] void PlayerController::PlayerDie(bool) {
  NotBuilt("the player");
}
[[gnu::weak]] void PlayerInit::ChangeNumberLife(int) {
  NotBuilt("the player");
}
[[gnu::weak]] void PlayerInit::InitAircraftBackup(int) {
  NotBuilt("the player");
}
[[gnu::weak]] void Aircraft::StopShootMainWeapon() {
  NotBuilt("the player");
}

}  // namespace korvane
