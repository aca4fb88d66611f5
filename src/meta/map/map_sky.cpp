/*
 * Listens for the world announced by the map and fades from the last sky to the new one.
 */
#include "meta/map/map_sky.h"

#include "engine/content/schema.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/messages.h"
#include "engine/tween/tween_components.h"
#include "meta/map/level_pos_manager.h"

namespace korvane {
namespace {

std::string SkyOf(int world) {
  return fmt::format("sky_{:02}", world);
}

}  // namespace

void MapSky::Describe(Schema<MapSky>& s) {
  s.Base<Component>().Fields(FIELD(oldSky).Required(), FIELD(newSky).Required(), FIELD(fadeIn).Required());
}
REGISTER_COMPONENT(MapSky);

void MapSky::OnCreated() {
  Messages::Subscribe(this, LevelPosManager::kWorldMessage,
                      [this](const Message& message) { Show(message.Data<int>()); });
}

void MapSky::Show(int world) {
  // The map repeats its message for an unchanged world when only the stars differ, and that must
  // not restart the fade.
  if (world == shownWorld) return;
  // Before the first message shownWorld is 0, so both layers get the same sky.
  oldSky->SetSprite(SkyOf(shownWorld > 0 ? shownWorld : world));
  newSky->SetSprite(SkyOf(world));
  fadeIn->Restart();
  shownWorld = world;
}

}  // namespace korvane
