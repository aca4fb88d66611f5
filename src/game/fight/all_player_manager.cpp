/*
 * Looks up the local player and its ship, handing on an empty reference when a step finds nothing,
 * and sets the partner's object by mode.
 */
#include "game/fight/all_player_manager.h"

#include "engine/content/schema.h"
#include "game/fight/battle.h"
#include "game/fight/player_init.h"

namespace korvane {

Ref<PlayerInit> AllPlayerManager::LocalPlayer() {
  const Ref<AllPlayerManager> manager = Instance();
  return manager ? manager->playerCampaign : Ref<PlayerInit>();
}

Ref<Aircraft> AllPlayerManager::LocalShip() {
  const Ref<PlayerInit> player = LocalPlayer();
  return player ? player->aircraft : Ref<Aircraft>();
}

void AllPlayerManager::OnCreated() {
  Singleton::OnCreated();
  // Set both ways, so a partner saved as active is switched off outside 2v2.
  playerCoop->object->SetActive(IsMode(Mode::PVP2vs2));
}

void AllPlayerManager::Describe(Schema<AllPlayerManager>& s) {
  s.Base<Component>().Fields(FIELD(playerCampaign).Required(), FIELD(playerCoop).Required());
}
REGISTER_COMPONENT(AllPlayerManager);

}  // namespace korvane
