// A blade of the player's, on the layer Eraser. It wipes out the enemy bullets that it touches, and cuts
// every enemy that it rests on once in each physics step.
#pragma once

#include "core/prelude.h"

namespace korvane {

// Hurts the enemy that the collider belongs to, if any, and shows a spark on it.
void CutEnemy(const Collider& touched, int power);

class CuttingEdge : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override { CutEnemy(other, power); }

  int power = 0;
  bool erasesBullets = true;
};

}  // namespace korvane
