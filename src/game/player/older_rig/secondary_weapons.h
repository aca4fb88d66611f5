// The extra gun that the older rig can carry: a pattern that fires every few seconds after a warning, or
// lightning that strikes a few enemies in a steady rhythm.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class LightningBolt;
}

namespace korvane {

class UbhShotCtrl;

class SecondaryWeaponGun : public Component {
 public:
  void SecondaryWeaponStartShoot();
  void SecondaryWeaponStopShoot();
  static void Describe(Schema<SecondaryWeaponGun>& s);

 protected:
  virtual Routine ShootLoop() = 0;
  virtual void CeaseFire() = 0;

  Ref<Object> fxBeforeShoot;
};

class SecondaryWeaponGunBulletHell : public SecondaryWeaponGun {
 public:
  static void Describe(Schema<SecondaryWeaponGunBulletHell>& s);

 private:
  Routine ShootLoop() override;
  void CeaseFire() override;

  Ref<UbhShotCtrl> mainWeaponUbh;
  // How long the warning shows, and the time from one warning to the next.
  float timeHideFx = 1;
  float timeDelayShootLoop = 6;
};

class SecondaryWeaponGunLightingBolt : public SecondaryWeaponGun {
 public:
  static void Describe(Schema<SecondaryWeaponGunLightingBolt>& s);

 private:
  Routine ShootLoop() override;
  void CeaseFire() override;
  void Strike();

  // Real seconds.
  float showTime = 0.5f;
  float hideTime = 3;
  // One for each enemy that a strike can reach.
  std::vector<Ref<LightningBolt>> lightningBoltPrefab;
};

// Names the gun of one weapon.
class SecondaryWeaponShootManager : public Component {
 public:
  static void Describe(Schema<SecondaryWeaponShootManager>& s);

  Ref<SecondaryWeaponGun> secondaryWeaponGunIns;
};

class SecondaryWeaponController : public Component {
 public:
  void SecondaryWeaponStartShoot();
  void SecondaryWeaponStopShoot();
  static void Describe(Schema<SecondaryWeaponController>& s);

 private:
  // Empty where the rig carries none.
  Ref<SecondaryWeaponShootManager> secondaryWeaponUse;
};

}  // namespace korvane
