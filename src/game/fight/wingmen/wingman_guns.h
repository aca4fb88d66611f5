// The three kinds of weapon that a drone can carry: a gun that fires patterns of bullets, a laser that burns
// in bursts, and a blade that is drawn and sheathed in turn.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "game/fight/gun_types.h"

namespace engine {
class PolygonCollider;
}

namespace korvane {

class CuttingEdge;
class SornLaser;
class UbhShotCtrl;
class Wingman;

class WingmanGun : public Component {
 public:
  virtual void WingmanStartShoot() = 0;
  virtual void WingmanStopShoot() = 0;
  // From now on it strikes with the power that the drone has for that slot.
  virtual void Arm(Wingman& drone, TypePlaneShot slot) = 0;
  // A factor on its pauses: smaller fires faster.
  virtual void SetPace(float percent) { mainWeaponSpeedGunPercent = percent; }

 protected:
  float mainWeaponSpeedGunPercent = 1;
};

class WingmanGunBulletHell : public WingmanGun {
 public:
  void WingmanStartShoot() override;
  void WingmanStopShoot() override;
  void Arm(Wingman& drone, TypePlaneShot slot) override;
  void SetPace(float percent) override;

  void OnCreated() override;
  static void Describe(Schema<WingmanGunBulletHell>& s);

 private:
  Ref<UbhShotCtrl> mainWeaponUbh;
  std::vector<float> restingDelays;
};

class WingmanGunLaser : public WingmanGun {
 public:
  void WingmanStartShoot() override;
  void WingmanStopShoot() override;
  void Arm(Wingman& drone, TypePlaneShot slot) override;

  void OnStarted() override;
  static void Describe(Schema<WingmanGunLaser>& s);

 private:
  Routine LaserShootLoop();

  Ref<SornLaser> laserHitScript;
  float timeShowLaser = 2;
  float timeHideLaser = 3;
  // Empty on the older rig, whose power comes from its loadout.
  Ref<Wingman> owner;
};

class Wingman7LightningBlade : public WingmanGun {
 public:
  void WingmanStartShoot() override;
  // A blade that is out stays out.
  void WingmanStopShoot() override { StopAllRoutines(); }
  // The blade keeps the power of this moment, so an overcharge does nothing for it.
  void Arm(Wingman& drone, TypePlaneShot slot) override;
  void Lengthen();

  static void Describe(Schema<Wingman7LightningBlade>& s);

 private:
  Routine ActiveBladeLoop();

  Ref<CuttingEdge> lightBlade;
  // The blade's picture, drawn for the short outline.
  Ref<Object> bladeLook;
  std::vector<Vec2> bigSize;
  float timeActiveBlade = 2;
  float timeHideBlade = 2;
};

}  // namespace korvane
