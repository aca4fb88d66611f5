/*
 * Chooses which of the older ship's guns are running. SetBulletGun and StopAllGun both end in Run,
 * which sets the state of every gun from one choice, so no caller has to know what ran before.
 * Lend and SetChangeSpeedShot add timers that bring back the main gun or its normal delay.
 */
#include "game/player/older_rig/player_shoot.h"

#include "engine/content/schema.h"
#include "game/fight/older_rig/get_data_shop_to_main.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/fight/weapons/sorn_laser.h"
#include "game/player/shots/player_shots.h"

namespace korvane {
namespace {

constexpr float kMainDelay = 0.21f;
constexpr float kBoostedDelay = 0.1f;

void Switch(UbhShotCtrl& gun, bool isOn) {
  // A gun already in the wanted state is left alone, so choosing it again does not restart its
  // pattern.
  if (gun.shooting() == isOn) return;
  isOn ? gun.StartShotRoutine() : gun.StopShotRoutine();
}

}  // namespace

void PlayerShoot::OnCreated() {
  // The power is looked up at the moment of the hit, unlike the main gun's numbers, which
  // SetDataWeaponSystem copies once.
  laserHitScript->OnLaserDamageTarget().Add(
      this, [](const RayHit& hit) { SornLaser::Burn(hit, GetDataShopToMain::Instance()->laserPower); });
}

void PlayerShoot::SetDataWeaponSystem() {
  const GetDataShopToMain& loadout = *GetDataShopToMain::Instance();
  TessarNwayShot& fan = *mainWeaponUbh->object->GetComponentInChildren<TessarNwayShot>();
  fan.m_wayNum = fan.m_bulletNum = loadout.mainWeaponQuantity;
  fan.m_bulletSpeed = loadout.mainWeaponSpeed;
}

void PlayerShoot::SetBulletGun(TypeBulletGun type) {
  // This also ends a speed boost whose own timer was cancelled by Lend or StopAllGun.
  if (type == TypeBulletGun::MainWeapon) SetMainDelay(kMainDelay);
  Run(type);
}

void PlayerShoot::StopAllGun() {
  Run({});
  StopAllRoutines();
}

// An empty type equals none of the guns, so it turns them all off. Missiles fire alongside the
// main gun, while the laser and the wind slash replace it.
void PlayerShoot::Run(std::optional<TypeBulletGun> type) {
  using enum TypeBulletGun;
  Switch(*mainWeaponUbh, type == MainWeapon || type == HomingMissle);
  Switch(*windSlashUbh, type == WindSlash);
  laserHitScript->object->SetActive(type == Lazer);
  for (const Ref<UbhShotCtrl>& launcher : listGunMissile)
    Switch(*launcher, type == HomingMissle);
}

void PlayerShoot::Lend(TypeBulletGun type, float seconds) {
  SetBulletGun(type);
  // Drops the return set by an earlier loan. With 5 seconds of missiles at 0 and 5 of laser at 2,
  // the main gun comes back at 7, not at 5.
  StopAllRoutines();
  Delay(this, seconds, [this] { SetBulletGun(TypeBulletGun::MainWeapon); });
}

void PlayerShoot::SetChangeSpeedShot(float timeRunSpeed) {
  SetMainDelay(kBoostedDelay);
  // Without this the timer of an earlier boost would cut the new one short.
  restoreSpeedShot.Dispose();
  restoreSpeedShot = Delay(this, timeRunSpeed, [this] { SetMainDelay(kMainDelay); });
}

void PlayerShoot::SetMainDelay(float seconds) {
  mainWeaponUbh->m_shotList.at(0).m_afterDelay = seconds;
}

void PlayerShoot::Describe(Schema<PlayerShoot>& s) {
  s.Base<Component>().Fields(FIELD(mainWeaponUbh).Required(), FIELD(laserHitScript).Required(),
                             FIELD(listGunMissile), FIELD(windSlashUbh).Required());
}
REGISTER_COMPONENT(PlayerShoot);

}  // namespace korvane
