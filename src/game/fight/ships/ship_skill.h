// A ship's active skill: a slow-down or a shield, as its row says, together with a weapon. The weapon here
// is a gun that fires after a short wind-up; a ship with a beam or a bolt overrides ShootActiveSkill. All of
// it runs in real time.
#pragma once

#include "core/prelude.h"
#include "kit/delay.h"

namespace korvane {

class Aircraft;
class UbhShotCtrl;

// How many bullets keep up a gun's rate for `timeBonus` seconds more, in whole volleys.
int NumberBulletBonusTime(int bullets, float seconds, float timeBonus, int numberWay);

class ShipSkill : public Component {
 public:
  void Use();
  void StopSlowDown();

  void OnDisabled() override;
  static void Describe(Schema<ShipSkill>& s);

 protected:
  virtual void ShootActiveSkill();
  Aircraft& Ship() const;
  // Shows the wind-up effect for that long.
  void WindUp(float seconds);

  float timeHideFxShootActiveSkill = 1;

 private:
  Routine UseSkillEMP(float seconds);
  void UseSkillShield(float seconds);
  void EndSlowDown(bool restoreTime);
  void ShowDefence(bool isShown);

  // The game's time scale during the slow-down.
  float valueEmpSlow = 0.5f;
  // Seen for as long as the shield or the slow-down lasts.
  Ref<Object> shieldActiveSkill;
  Ref<Object> fxBeforeShootActiveSkill;
  Ref<UbhShotCtrl> activeSkillUbhShotCtrl;

  int numberBulletOrigi = 0;
  RoutineHandle slowDown;
  DisposableCoroutine shieldEnd;
  bool isSlowing = false;
};

}  // namespace korvane
