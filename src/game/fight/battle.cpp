#include "game/fight/battle.h"

#include "engine/base/log.h"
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

void SetGameClockScale(float scale) {
  Time::SetScale(scale);
  Log::Debug("<color=#ff33cc>Change timeScale = {}</color>", Time::Scale());
}

// A clock that is held at 0 frame after frame is traced once.
void StopGameClock() {
  if (Time::Scale() == 0) return;
  SetGameClockScale(0);
}

}  // namespace korvane
