/*
 * Looks up what a bullet should carry and stamps it on at launch. FireStamped takes a bullet,
 * launches it and calls ChangePower, which goes through the hub to the device that SetOwner named
 * and stores the answer in powerUse and spriteUse. The ChargeOf functions do the lookup, one for
 * the hub, one for a ship and one for a wingman, and return nothing when the device is absent or
 * the gun is not its own.
 */
#include "game/fight/shots/tessar_shoot_set_data.h"

#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"
#include "game/fight/bullets/ubh_bullet_player.h"
#include "game/fight/player_init.h"
#include "game/fight/ships/aircraft.h"
#include "game/fight/wingmen/wingman.h"
#include "game/fight/wings/wing.h"

namespace korvane {
namespace {

using Gun = TypeGunPlayerShotBulletHell;

// The sprite is a view of the device's own text, so it must be copied before the device changes;
// ChangePower does so at once.
struct Charge {
  int power;
  // Empty where the bullet keeps its own.
  std::string_view sprite;
};

std::optional<Charge> ChargeOf(Ref<Aircraft> ship, Gun gun) {
  if (!ship) return {};
  switch (gun) {
    case Gun::AircraftMainPower:
      return Charge{ship->mainWeaponPower, ship->mainWeaponSprite};
    case Gun::AircraftSecondPower:
      return Charge{ship->secondWeaponPower, ship->secondWeaponSprite};
    case Gun::ActiveSkillGunPower:
      return Charge{ship->powerGunActiveSkill, {}};
    default:
      return {};
  }
}

std::optional<Charge> ChargeOf(Ref<Wingman> wingman, Gun gun, bool isExtraGun) {
  if (!wingman || gun != Gun::WingmanMainPower) return {};
  return isExtraGun ? Charge{wingman->mainWeaponPowerExtra, wingman->mainWeaponSpriteExtra}
                    : Charge{wingman->mainWeaponPower, wingman->mainWeaponSprite};
}

std::optional<Charge> ChargeOf(const PlayerInit& hub, TypePlaneShot device, Gun gun) {
  switch (device) {
    case TypePlaneShot::Aircraft:
      return ChargeOf(hub.aircraft, gun);
    case TypePlaneShot::LeftWingman:
      return ChargeOf(hub.leftWingman, gun, false);
    case TypePlaneShot::RightWingman:
      return ChargeOf(hub.rightWingman, gun, false);
    case TypePlaneShot::LeftWingmanExtra:
      return ChargeOf(hub.leftWingman, gun, true);
    case TypePlaneShot::RightWingmanExtra:
      return ChargeOf(hub.rightWingman, gun, true);
    case TypePlaneShot::Wing:
      // Leaves the switch for the check below, as the wing has no ChargeOf of its own.
      break;
  }
  if (!hub.wing || gun != Gun::WingPower) return {};
  return Charge{hub.wing->mainWeaponPower, {}};
}

}  // namespace

void TessarShootSetData::SetOwner(Ref<PlayerInit> hub, TypePlaneShot device,
                                  TypeGunPlayerShotBulletHell gun) {
  playerInitScript = hub;
  typePlaneShotBulletHell = device;
  typeGunPlayerShotBulletHell = gun;
}

void TessarShootSetData::ChangePower() {
  if (!playerInitScript) return;
  // Without a charge both values stay as they were. With an empty sprite just the power is
  // replaced, as for the active skill's gun.
  if (const auto charge = ChargeOf(*playerInitScript, typePlaneShotBulletHell, typeGunPlayerShotBulletHell)) {
    powerUse = charge->power;
    if (!charge->sprite.empty()) spriteUse.assign(charge->sprite);
  }
  // Comes last, to overrule what the device gave: bullets of a player who is not local carry a
  // power of 0.
  if (!playerInitScript->IsLocal()) powerUse = 0;
}

bool TessarShootSetData::FireStamped(Vec3 position, float speed, float angle, Signed signature,
                                     const Flight& ownFlight) {
  // Tested before TakeBullet, so that a refusal takes no bullet and the cast below finds its
  // component.
  if (!m_bulletPrefab || !m_bulletPrefab.GetComponent<UbhBulletPlayer>()) return false;
  UbhBulletPlayer& bullet = *TakeBullet(position).As<UbhBulletPlayer>();
  Launch(bullet, speed, angle, ownFlight);
  ChangePower();
  if (signature == Signed::Yes) {
    bullet.SetPower(spriteUse, powerUse, playerInitScript, typeGunPlayerShotBulletHell);
  } else {
    bullet.SetPower(spriteUse, powerUse, {}, Gun::None);
  }
  return true;
}

void TessarShootSetData::FlashMuzzle() {
  if (!playerInitScript || typeGunPlayerShotBulletHell != Gun::AircraftMainPower) return;
  // The flash needs a ship; the sound below does not.
  if (playerInitScript->aircraft) playerInitScript->aircraft->StartFxShootMainWeapon();
  SoundManager::SoundAirCraftShoot();
}

void TessarShootSetData::Describe(Schema<TessarShootSetData>& s) {
  s.Base<ShotPattern>().Fields(FIELD(typePlaneShotBulletHell), FIELD(typeGunPlayerShotBulletHell),
                               FIELD(spriteUse), FIELD(powerUse));
}

}  // namespace korvane
