// Whose gun a shot comes from: which player, which of that player's devices, and which of its powers.
#pragma once

#include "engine/base/enum_names.h"

namespace korvane {

// The second is the copy of the 2v2 partner's ship, which moves by received data and does no damage.
NAMED_ENUM(TypePlayerByModeEnum, CampaignPlayer, PvP2v2Player);

NAMED_ENUM(TypePlaneShot, Aircraft, LeftWingman, RightWingman, LeftWingmanExtra, RightWingmanExtra, Wing);

NAMED_ENUM(TypeGunPlayerShotBulletHell, AircraftMainPower, AircraftSecondPower, WingmanMainPower,
           WingmanSecondPower, RightWingmanSecondPower, ActiveSkillGunPower, WingPower, None);

}  // namespace korvane
