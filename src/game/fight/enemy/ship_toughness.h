// How much harder the local player's ship strikes an enemy than ship 1 of the same level, from
// content/settings/ship_toughness.yaml: an enemy that is made for a ship level, whatever the ship, holds that
// many times its hit points.
#pragma once

namespace korvane {

double ShipToughness();

}  // namespace korvane
