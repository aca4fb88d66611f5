// Fits an enemy out for the level's world, as settings/liveries.yaml says: its shell, its rank and the speed
// of its shots. It sits beside the enemy's sprite, whose drawing is baked `like: foe`.
#pragma once

#include <string>

#include "core/prelude.h"
#include "game/fight/enemy/enemy_part.h"

namespace korvane {

class Livery : public Component, public EnemyPart {
 public:
  void OnEnemyRestarted() override;
  static void Describe(Schema<Livery>& s);

 private:
  void SetShotSpeed(float factor);

  std::string art;
  // Kinds that fly together differ in this, and so in their shells.
  int shade = 0;
  // The factor that its guns have been given, which outlasts a life.
  float shotSpeed = 1;
};

}  // namespace korvane
