// What of a saved game other players may see: the devices and engines that a profile shows.
'use strict';

// More types than any kind of device has, the engine types, an engine type's slots, and the length of the
// text that names an engine ("id_star_rarity_slot_type"), as the game's saves hold them.
const MOST_DEVICE_TYPES = 32;
const ENGINE_TYPES = 6;
const ENGINE_SLOTS = 100;
const ENGINE_TEXT = 64;

const DEVICE_LISTS = [
  'listAirCraft', 'listRankPlane', 'listLevelPlane', 'listWingman', 'listRankWingman', 'listLevelWingmanNew',
  'listWing', 'listRankWing', 'listLevelWing',
];
const SELECTIONS = ['selectedShip', 'selectedLeftWingman', 'selectedRightWingman', 'selectedWing'];
const PUBLIC_SAVE = [
  ...DEVICE_LISTS, ...SELECTIONS, 'chosenEngines', 'listEnginesType1', 'listEnginesType2', 'listEnginesType3',
  'listEnginesType4', 'listEnginesType5', 'listEnginesType6',
];

const isInt = (value) => Number.isInteger(value) && (value | 0) === value;
// A list of counts (a device's flag, level or rank) as long as `most` at most, in which anything else, a number
// below nothing too, reads as 0: the save is the player's, and what others are sent of it must not carry whatever
// he put there to every list that shows him.
const numbers = (list, most) => list.slice(0, most).map((value) => (isInt(value) && value >= 0 ? value : 0));

// These hold small numbers and texts only, so the plain JSON reader serves, and it is much the faster.
function publicSave(data) {
  let save;
  try {
    save = JSON.parse(data || '{}');
  } catch {
    return '';
  }
  if (typeof save !== 'object' || save === null || Array.isArray(save)) return '';
  const shown = {};
  for (const key of PUBLIC_SAVE) {
    const value = save[key];
    if (DEVICE_LISTS.includes(key) && Array.isArray(value)) shown[key] = numbers(value, MOST_DEVICE_TYPES);
    else if (SELECTIONS.includes(key) && isInt(value)) shown[key] = value;
    else if (key === 'chosenEngines' && Array.isArray(value)) shown[key] = numbers(value, ENGINE_TYPES);
    else if (key.startsWith('listEnginesType') && Array.isArray(value)) shown[key] = value;
  }
  // Of each type's engines only the equipped one is shown: the others are left out, and its place is kept.
  for (let type = 1; type <= ENGINE_TYPES; ++type) {
    const key = `listEnginesType${type}`;
    const chosen = Array.isArray(shown.chosenEngines) ? shown.chosenEngines[type - 1] : undefined;
    if (!Array.isArray(shown[key])) continue;
    const slot = Number.isInteger(chosen) && chosen >= 1 && chosen <= Math.min(shown[key].length, ENGINE_SLOTS) ? chosen : 0;
    const engine = shown[key][slot - 1];
    const named = typeof engine === 'string' && engine.length <= ENGINE_TEXT ? engine : '';
    shown[key] = Array.from({length: slot}, (_, at) => (at === slot - 1 ? named : ''));
  }
  return JSON.stringify(shown);
}

// The fields of a saved game that others may see something of.
const SHOWN_FIELDS = new Set(PUBLIC_SAVE);

module.exports = {publicSave, SHOWN_FIELDS, MOST_DEVICE_TYPES, ENGINE_TYPES, ENGINE_SLOTS, ENGINE_TEXT};
