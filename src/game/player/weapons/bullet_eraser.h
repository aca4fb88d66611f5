// What the player's blades, birds and shockwaves have in common: they wipe out the enemy bullets that they
// touch. Their colliders are on the layer Eraser.
#pragma once

#include "core/prelude.h"

namespace korvane {

// Any other collider is passed over.
void EraseEnemyBullet(const Collider& touched);
// Hurts the enemy that the collider belongs to, if any, and shows a spark on it.
void CutEnemy(const Collider& touched, int power);

// A blade, which also cuts every enemy that it rests on, once in each physics step.
class CuttingEdge : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override { CutEnemy(other, power); }

  int power = 0;
  bool erasesBullets = true;
};

}  // namespace korvane
