// The extra modes. Each day every kind offers one mode.
#pragma once

#include "engine/base/enum_names.h"

namespace korvane {

NAMED_ENUM(Type_Mode_Extra, Aircraft, Drone, Wing);
NAMED_ENUM(Mode_Extra, Rescue, Timer, Survive, Stone_wall, Boss_slayer, Overcome_obstacle, Road_rampage,
           Kill_them_all, CommingSoon);

}  // namespace korvane
