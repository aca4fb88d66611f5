// The player as it was before the hangar: one object with its own picture, collider and guns, which keeps its
// state in the scene's flags and its lives on the display. No level uses it. This flies it in and out and
// runs its deaths.
#pragma once

#include "core/prelude.h"

namespace engine {
class AlphaTween;
}

namespace korvane {

class SecondaryWeaponController;
class WingmanController;

class PlayerControllerOld : public Component {
 public:
  void PlayerDie();
  void PlayerWin();
  static void ChangeLives(int amount);

  void OnStarted() override;
  static void Describe(Schema<PlayerControllerOld>& s);

 private:
  Routine PlayerStart();
  Routine Depart();
  Routine Recover();
  void Revive();
  void LoseLastLife();
  void SetPresent(bool isPresent);
  void SetEscortsFiring(bool isFiring);

  Ref<Object> shieldObj;
  // The engine trail.
  Ref<Object> fx_Duoi;
  Ref<AlphaTween> tweenAlphaDie;
  Ref<WingmanController> wingmanControllerIns;
  Ref<SecondaryWeaponController> secondaryWeaponControllerIns;
};

}  // namespace korvane
