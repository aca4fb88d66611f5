#include "game/fight/battle.h"

#include "game/fight/main_scene.h"

namespace korvane {

bool IsLevelFinished() {
  const Ref<MainScene> scene = MainScene::Instance();
  return scene && scene->gameFinished;
}

bool IsLevelPlaying() {
  const Ref<MainScene> scene = MainScene::Instance();
  return !scene || !(scene->gameFinished || scene->gameStopping);
}

Layer EnemyLayer() {
  static const Layer layer = Layer::Named("Enemy");
  return layer;
}

}  // namespace korvane
