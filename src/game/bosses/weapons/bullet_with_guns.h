// A boss's bullet that carries guns of its own, such as an egg. A subclass says what it does once it is
// fired.
#pragma once

#include "game/bosses/weapons/boss_gun.h"

namespace korvane {

class BulletWithGuns : public Component {
 public:
  void OnEnabled() override;
  static void Describe(Schema<BulletWithGuns>& s);

 protected:
  virtual Routine Hatch() = 0;
  void ReleaseBullet();

  Guns gun;

 private:
  Ref<ParticleSystem> effect;
};

}  // namespace korvane
