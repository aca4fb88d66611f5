// The base of the patterns that the player's guns fire. It asks the device that owns the gun for the damage
// and sprite of every bullet, so a power-up takes effect in the middle of a volley. The patterns are in
// player_shots.h.
#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/shot/shot_pattern.h"
#include "game/fight/gun_types.h"

namespace korvane {

class PlayerInit;

class TessarShootSetData : public ShotPattern {
 public:
  void SetOwner(Ref<PlayerInit> hub, TypePlaneShot device, TypeGunPlayerShotBulletHell gun);
  // Refreshes powerUse and spriteUse from the owning device.
  void ChangePower();

  static void Describe(Schema<TessarShootSetData>& s);

  // Without one, bullets carry powerUse and spriteUse as they are.
  Ref<PlayerInit> playerInitScript;
  TypePlaneShot typePlaneShotBulletHell = TypePlaneShot::Aircraft;
  TypeGunPlayerShotBulletHell typeGunPlayerShotBulletHell = TypeGunPlayerShotBulletHell::AircraftMainPower;
  SpriteName spriteUse;
  int powerUse = 0;
  // Unless 0, it overrules a fan's own number of ways.
  int wayNumFromAircraft = 0;

 protected:
  // Only a signed bullet knows its hub and gun, which the endless ammunition and the ice shard go by.
  enum class Signed { No, Yes };

  // False where there is no player bullet to be had.
  bool FireStamped(Vec3 position, float speed, float angle, Signed signature, const Flight& ownFlight);
  void FlashMuzzle();
};

}  // namespace korvane
