// The game's ships, by the ids of its ship table. Types 4 and 5 are rows of that table that no pilot
// flies (every profile reads their rank), so a run or a level names one of the others.
'use strict';

const SHIP_TYPES = 12;
const UNFLOWN_SHIPS = [4, 5];

const isFlownShip = (type) => Number.isInteger(type) && type >= 1 && type <= SHIP_TYPES && !UNFLOWN_SHIPS.includes(type);

// Whether a saved game's list of ships (its listAirCraft, the first ship first) owns this flown ship. The list is
// the game's upload, so its length proves nothing.
const ownsShip = (ships, type) => isFlownShip(type) && Array.isArray(ships) && Number(ships[type - 1]) > 0;

// The ship that a player names for a match, as the others are shown it: one that his stored save (its public part)
// owns, or else the one that the save has chosen, or else the first, which every pilot has.
function shownShip(save, named) {
  if (ownsShip(save?.listAirCraft, named)) return named;
  return isFlownShip(save?.selectedShip) ? save.selectedShip : 1;
}

module.exports = {SHIP_TYPES, UNFLOWN_SHIPS, isFlownShip, ownsShip, shownShip};
