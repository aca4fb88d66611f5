// The named layers of the picture, from back to front. Every panel is in Hud. Inherit stands for the
// layer of the nearest drawable above in the tree, or Foes when there is none.
#pragma once

#include "engine/base/enum_names.h"

namespace engine {

NAMED_ENUM(SortingLayer, Inherit, Nebula, Stars, Planet, Rocks, Foes, PlayerBolts, Explosions, Pickups,
           Player, EnemyShots, Hud);

}  // namespace engine
