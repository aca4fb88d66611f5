// A bullet from one of the player's guns, which stamps it with damage and a sprite as it leaves.
#pragma once

#include <string_view>

#include "core/prelude.h"
#include "engine/shot/bullet.h"
#include "game/fight/gun_types.h"

namespace korvane {

class PlayerInit;

class UbhBulletPlayer : public Bullet {
 public:
  // Does nothing on a bullet without a BulletPlayerValue.
  void SetPower(std::string_view spriteBullet, int power, Ref<PlayerInit> playerInitScript,
                TypeGunPlayerShotBulletHell gun);
};

}  // namespace korvane
