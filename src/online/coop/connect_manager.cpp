#include "online/coop/connect_manager.h"

#include "core/not_built.h"

namespace korvane {

ON_RUN_END {
  ConnectManager::ForgetEnemies();
}

void ConnectManager::SendData(Packet type, Vec3 position, int id, int score, int hp) {
  NotBuilt("2v2 link");
}

void ConnectManager::ForgetEnemies() {
  dictionaryEnemy.clear();
  dictionaryCurrentHPEnemy.clear();
  hashSetIdDieEnemey.clear();
}

}  // namespace korvane
