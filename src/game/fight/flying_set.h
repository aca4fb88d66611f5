// Which ship, wingmen and wing take off, at what rank and weapon level. Mostly these are the player's own,
// but the tutorial, trial flights, tournaments and events lend or raise some.
#pragma once

#include "core/device_types.h"
#include "game/fight/gun_types.h"

namespace korvane {

struct PlayerProfileData;

struct FlyingDevice {
  explicit operator bool() const { return type >= 1; }
  bool operator==(const FlyingDevice&) const = default;

  // Below 1 there is none.
  int type = 0;
  Rank rank = Rank::C;
  int level = 0;
};

struct FlyingSet {
  static FlyingSet OfLocalPlayer();
  static FlyingDevice BackupShip(int type);
  // The profile comes from another player, so nothing in it is trusted.
  static FlyingSet OfPartner(const PlayerProfileData& profile);

  FlyingDevice ship;
  FlyingDevice leftWingman;
  FlyingDevice rightWingman;
  FlyingDevice wing;
};

}  // namespace korvane
