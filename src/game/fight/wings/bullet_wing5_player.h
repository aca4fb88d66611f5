// A missile of the Wing of Grace, which slows the enemy that it strikes.
#pragma once

#include "core/prelude.h"

namespace korvane {

class BulletWing5Player : public Component {
 public:
  // Called by the collision that it strikes, which spends it before it could hear of the contact itself.
  void Slow(const Object& struck) const;

  // Seconds. The shot copies it from the wing.
  float timeSlow = 0;
};

}  // namespace korvane
