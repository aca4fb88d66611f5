// A missile of the Wing of Grace, which slows the enemy that it strikes.
#pragma once

#include "core/prelude.h"

namespace korvane {

class BulletWing5Player : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;

  // Seconds. The shot copies it from the wing.
  float timeSlow = 0;
};

}  // namespace korvane
