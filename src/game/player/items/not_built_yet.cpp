// Stand-ins for the pickups, the item laser and the skill panel.
#include "core/not_built.h"
#include "game/player/items/item_controller.h"
#include "game/player/skills/panel_skill_controller.h"
#include "game/player/weapons/laser_gun_aircraft.h"

namespace korvane {

// Hands back an empty reference, so a caller has to test it before touching the pickup.
Ref<ItemController> ItemController::Spawn(const Template&, Vec3) {
  NotBuilt("pickups");
  return {};
}
// From here on the bodies are empty: unlike Spawn, they report nothing and change nothing, and a
// caller simply carries on.
void ItemController::SetMove() {}
void ItemController::PlayerTriggerItem(Aircraft&) {}
void ItemController::Despawn() {}
void ItemController::OnFrame() {}
void ItemController::OnTriggerEnter(Collider&) {}
void LaserGunAirCraft::OnCreated() {}
void LaserGunAirCraft::StartShootLaser() {}
void LaserGunAirCraft::StopShootLaserWhenDie() {}
void PanelSkillController::InitButtonSkill() {}
void PanelSkillController::InitButtonSkillModeExtraNotAircraft() {}
void PanelSkillController::InitButtonWingSkill() {}

}  // namespace korvane
