// A zone beside or above the screen that sends projectiles back to their pools.
#pragma once

#include "core/prelude.h"

namespace korvane {

class DeadZoneBullet : public Component {
 public:
  NESTED_ENUM(TypeZone, LeftRight, Top);

  void OnTriggerEnter(Collider& other) override;
  static void Describe(Schema<DeadZoneBullet>& s);

 private:
  TypeZone typeZone = TypeZone::LeftRight;
};

}  // namespace korvane
