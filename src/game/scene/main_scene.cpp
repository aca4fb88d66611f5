/*
 * Registers the scene's hub, describing no fields or operations.
 */
#include "game/scene/main_scene.h"

#include "engine/content/schema.h"

namespace korvane {

void MainScene::Describe(Schema<MainScene>& s) {
  s.Base<Component>();
}
REGISTER_COMPONENT(MainScene);

}  // namespace korvane
