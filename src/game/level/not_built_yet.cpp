// Stand-ins that give way to the player's own definitions.
#include "core/not_built.h"
#include "game/player/all_player_manager.h"
#include "game/player/bullets/bullet_player_value.h"

namespace korvane {

[[gnu::weak]] void HitValue::Despawn() {
  NotBuilt("player bullets");
}
[[gnu::weak]] Ref<PlayerInit> AllPlayerManager::LocalPlayer() {
  return {};
}

}  // namespace korvane
