// The named layers of the picture, from back to front.
#pragma once

namespace engine {

enum class SortingLayer {
  Inherit,  // that of the nearest drawable above in the tree, or Foes when there is none
  Nebula,
  Stars,
  Planet,
  Rocks,
  Foes,
  PlayerBolts,
  Explosions,
  Pickups,
  Player,
  EnemyShots,
  Hud,  // every panel
};

}  // namespace engine
