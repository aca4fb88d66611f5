/*
 * Drives the extra gun through a shared start and stop, with two kinds of firing loop behind them.
 * SecondaryWeaponController passes the order through SecondaryWeaponShootManager to the gun, whose
 * base class owns the loop's lifetime. A subclass supplies ShootLoop, which runs until it is
 * stopped, and CeaseFire, which must clear whatever the loop can leave showing or firing.
 */
#include "game/player/older_rig/secondary_weapons.h"

#include "engine/collision/physics.h"
#include "engine/content/schema.h"
#include "engine/render/camera.h"
#include "engine/render/lightning_bolt.h"
#include "game/fight/battle.h"
#include "game/fight/older_rig/get_data_shop_to_main.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/player/weapons/sorn_lightning_bolt.h"
#include "kit/delay.h"

namespace korvane {

void SecondaryWeaponGun::SecondaryWeaponStartShoot() {
  // Stopping first keeps a repeated start from running two loops at once.
  SecondaryWeaponStopShoot();
  StartRoutine(ShootLoop());
}

void SecondaryWeaponGun::SecondaryWeaponStopShoot() {
  // The routines end before CeaseFire, so the loop cannot switch anything on again after the
  // clean-up. A volley still waiting behind its warning is cancelled too.
  StopAllRoutines();
  CeaseFire();
}

void SecondaryWeaponGun::Describe(Schema<SecondaryWeaponGun>& s) {
  s.Base<Component>().Fields(FIELD(fxBeforeShoot).Required());
  s.Operations(OP(SecondaryWeaponStartShoot), OP(SecondaryWeaponStopShoot));
}

Routine SecondaryWeaponGunBulletHell::ShootLoop() {
  for (;;) {
    co_await Seconds(timeDelayShootLoop);
    fxBeforeShoot->SetActive(true);
    // The delay runs beside the loop and does not lengthen it. With the default 6 and 1 seconds,
    // warnings come at 6 and 12 and volleys at 7 and 13.
    Delay(this, timeHideFx, [this] {
      fxBeforeShoot->SetActive(false);
      mainWeaponUbh->StartShotRoutine();
    });
  }
}

void SecondaryWeaponGunBulletHell::CeaseFire() {
  fxBeforeShoot->SetActive(false);
  mainWeaponUbh->StopShotRoutine();
}

void SecondaryWeaponGunBulletHell::Describe(Schema<SecondaryWeaponGunBulletHell>& s) {
  s.Base<SecondaryWeaponGun>().Fields(FIELD(mainWeaponUbh).Required(), FIELD(timeHideFx),
                                      FIELD(timeDelayShootLoop));
}
REGISTER_COMPONENT(SecondaryWeaponGunBulletHell);

// Strikes at once on starting, then with the defaults every 0.5 + 3 = 3.5 seconds. Real seconds
// keep this rhythm when the game's clock is slowed.
Routine SecondaryWeaponGunLightingBolt::ShootLoop() {
  for (;;) {
    Strike();
    co_await RealSeconds(showTime);
    CeaseFire();
    co_await RealSeconds(hideTime);
  }
}

void SecondaryWeaponGunLightingBolt::Strike() {
  const Rect screen = Camera::MainArea();
  const std::vector<Ref<Collider>> enemies =
      Physics::OverlapRect(screen.min, screen.max, {EnemyLayer().Bit()});
  fxBeforeShoot->SetActive(!enemies.empty());
  // The shorter list sets the limit: five enemies and three bolts give three strikes, and two
  // enemies leave the third bolt unused. With no enemy on screen the muzzle effect stays off as
  // well.
  for (size_t i = 0; i < std::min(enemies.size(), lightningBoltPrefab.size()); ++i) {
    StrikeWithBolt(*lightningBoltPrefab[i], *enemies[i], GetDataShopToMain::Instance()->secondaryWeaponPower);
  }
}

void SecondaryWeaponGunLightingBolt::CeaseFire() {
  fxBeforeShoot->SetActive(false);
  // The bolts are switched off and kept, since the next strike uses the same ones.
  for (const Ref<LightningBolt>& bolt : lightningBoltPrefab)
    bolt->object->SetActive(false);
}

void SecondaryWeaponGunLightingBolt::Describe(Schema<SecondaryWeaponGunLightingBolt>& s) {
  s.Base<SecondaryWeaponGun>().Fields(FIELD(showTime), FIELD(hideTime),
                                      FIELD(lightningBoltPrefab).Required());
}
REGISTER_COMPONENT(SecondaryWeaponGunLightingBolt);

void SecondaryWeaponShootManager::Describe(Schema<SecondaryWeaponShootManager>& s) {
  s.Base<Component>().Fields(FIELD(secondaryWeaponGunIns).Required());
}
REGISTER_COMPONENT(SecondaryWeaponShootManager);

void SecondaryWeaponController::SecondaryWeaponStartShoot() {
  // A rig without a second weapon ignores the order, so callers need not check for one.
  if (secondaryWeaponUse) secondaryWeaponUse->secondaryWeaponGunIns->SecondaryWeaponStartShoot();
}

void SecondaryWeaponController::SecondaryWeaponStopShoot() {
  if (secondaryWeaponUse) secondaryWeaponUse->secondaryWeaponGunIns->SecondaryWeaponStopShoot();
}

void SecondaryWeaponController::Describe(Schema<SecondaryWeaponController>& s) {
  s.Base<Component>().Fields(FIELD(secondaryWeaponUse));
}
REGISTER_COMPONENT(SecondaryWeaponController);

}  // namespace korvane
