// The older rig's guns: a main gun, and a laser, missiles and a wind slash that pickups lend for a while.
// Their numbers come from GetDataShopToMain.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "kit/delay.h"

namespace korvane {

class SornLaser;
class UbhShotCtrl;

class PlayerShoot : public Component {
 public:
  NESTED_ENUM(TypeBulletGun, MainWeapon, Lazer, HomingMissle, WindSlash);

  void SetDataWeaponSystem();
  void SetBulletGun(TypeBulletGun type);
  void StopAllGun();

  // For that many seconds from now. A speed boost that is running lasts until the weapon ends.
  void SetMissleGun(float timeShow) { Lend(TypeBulletGun::HomingMissle, timeShow); }
  void SetLazerGun(float timeShow) { Lend(TypeBulletGun::Lazer, timeShow); }
  void SetWindSlash(float timeShow) { Lend(TypeBulletGun::WindSlash, timeShow); }
  void SetChangeSpeedShot(float timeRunSpeed);

  void OnCreated() override;
  static void Describe(Schema<PlayerShoot>& s);

 private:
  void Lend(TypeBulletGun type, float seconds);
  void Run(std::optional<TypeBulletGun> type);
  void SetMainDelay(float seconds);

  Ref<UbhShotCtrl> mainWeaponUbh;
  Ref<SornLaser> laserHitScript;
  std::vector<Ref<UbhShotCtrl>> listGunMissile;
  Ref<UbhShotCtrl> windSlashUbh;
  DisposableCoroutine restoreSpeedShot;
};

}  // namespace korvane
