/*
 * Repaints a map node for whichever level it is handed. LevelNode::SetLevel passes the number on
 * to the level item and to the optional extra badge, then colours the icon, route and clouds for
 * the difficulty and the scenery for the world. The item must have been attached with
 * SetLevelItemObject before the first SetLevel, which uses it straight away.
 */
#include "meta/map/level_node.h"

#include "core/save/cache_game.h"
#include "core/sound/sound_manager.h"
#include "core/tables/level_sheets.h"
#include "engine/content/schema.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/hangar_value.h"
#include "meta/level_start/difficulty_look.h"
#include "meta/level_start/popup_select_lv_campaign.h"
#include "meta/map/level_item_obj.h"

namespace korvane {

USES_ASSETS("term", "map_world_number", "map_world_{1..18}");

void LevelExtra::Describe(Schema<LevelExtra>& s) {
  s.Base<Component>().Fields(FIELD(sIconAircraft).Required(), FIELD(sLock).Required(),
                             FIELD(sStars).Required());
  s.Operations(OP(OnClickLevelExtra));
}
REGISTER_COMPONENT(LevelExtra);

void LevelExtra::SetLevel(int newLevel) {
  level = newLevel;
  // The extra version opens together with the normal level, when that is unlocked and not when it
  // is passed.
  const bool isOpen = level <= CacheGame::GetMaxLevel(CacheGame::GetDifficultCampaign());
  sLock->SetActive(!isOpen);
  sIconAircraft->object->SetActive(isOpen);
  for (int i = 0; i < std::ssize(sStars); ++i) {
    sStars[i]->object->SetActive(isOpen);
    sStars[i]->SetSprite(DifficultyLook::StarSprite(level, i + 1, GameContext::LevelCampaignMode::Extra));
  }
  const ExtraLevelRequirementRow& needed = ExtraLevelRequirementSheet::Get(level);
  sIconAircraft->SetSprite(HangarValue::AircraftIconSpriteName(needed.aircraft_index, needed.rank));
}

void LevelExtra::OnClickLevelExtra() {
  SoundManager::PlayClickButton();
  // The lock's own active flag, set in SetLevel, is the record of whether the level is open.
  if (!sLock->IsActiveSelf()) PopupSelectLvCampaign::OpenFor(level, GameContext::LevelCampaignMode::Extra);
}

void LevelNode::Describe(Schema<LevelNode>& s) {
  s.Base<Component>().Fields(FIELD(sIconLevel).Required(), FIELD(lineRenderer).Required(), FIELD(listCloud),
                             FIELD(levelExtra), FIELD(sPlanet), FIELD(sRock), FIELD(lWorldNumber),
                             FIELD(lWorldName));
}
REGISTER_COMPONENT(LevelNode);

int LevelNode::WorldOf(int level) {
  // Levels and worlds both count from 1, hence the shift down and up again: the last level of a
  // world still belongs to it, and the next one starts a new world.
  return (level - 1) / CacheGame::kLevelsPerWorld + 1;
}

void LevelNode::SetLevelItemObject(Ref<LevelItemObj> item) {
  levelObject = item;
  sIconLevel->object->SetParent(item->object, Keep::Local);
  // First among its siblings, so that the item's other parts are drawn over it.
  sIconLevel->object->SetSiblingIndex(0);
}

void LevelNode::SetLevel(int newLevel) {
  level = newLevel;
  levelObject->SetLevel(level);
  if (levelExtra) levelExtra->SetLevel(level);

  const DifficultyLook& look = DifficultyLook::Current();
  sIconLevel->SetSprite(look.node);
  // Asks the item about the level it was given above, so this has to come after that call.
  sIconLevel->SetGreyed(levelObject->IsLocked());
  lineRenderer->color = look.route;
  for (const Ref<Image>& cloud : listCloud)
    cloud->SetColor(look.cloud);
  ShowWorld(WorldOf(level));
}

void LevelNode::ShowWorld(int world) {
  // Sprite names pad the world to two digits and terms do not: world 3 gives planet_03 but
  // map_world_3.
  if (sPlanet) sPlanet->SetSprite(fmt::format("planet_{:02}", world));
  if (sRock) sRock->SetSprite(fmt::format("rock_large_{:02}", world));
  if (lWorldNumber) lWorldNumber->SetTerm("map_world_number", {{"number", world}});
  if (lWorldName) lWorldName->SetTerm(fmt::format("map_world_{}", world));
}

void LevelNode::ReloadData() {
  levelObject->ReloadData();
}

}  // namespace korvane
