// Dresses an enemy for the level's world, in the shell and rank that settings/liveries.yaml gives.
// It sits beside the enemy's sprite, whose drawing is baked `like: foe`.
#pragma once

#include <string>

#include "core/prelude.h"
#include "game/level/enemy/enemy_part.h"

namespace korvane {

class Livery : public Component, public EnemyPart {
 public:
  std::string SpriteIn(int world) const;

  void OnEnemyRestarted() override;
  static void Describe(Schema<Livery>& s);

 private:
  std::string art;
  // Kinds that fly together differ in this, and so in their shells.
  int shade = 0;
};

}  // namespace korvane
