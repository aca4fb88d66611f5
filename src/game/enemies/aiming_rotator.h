// Turns a gun, or a whole enemy, so that its underside faces the ship.
#pragma once

#include "core/prelude.h"
#include "game/fight/enemy/enemy_part.h"

namespace korvane {

class Enemy_MuiTenXanh_Rotate : public Component, public EnemyPart {
 public:
  void OnStartFollowPlayer() override { isStartFollow = true; }

  void OnFrame() override;
  void OnDisabled() override;
  static void Describe(Schema<Enemy_MuiTenXanh_Rotate>& s);

  // While it is clear, the last aim is held.
  bool isStartFollow = false;
  // It faces pointLookAt instead of the ship.
  bool isFollowCrazy = false;

 private:
  Ref<Object> pointLookAt;
  // Degrees a second; 0 turns at once.
  float turnSpeed = 0;

  Ref<Object> player;
};

}  // namespace korvane
