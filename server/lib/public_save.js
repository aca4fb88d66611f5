// What of a saved game other players may see: the devices and engines that a profile shows.
'use strict';

const PUBLIC_SAVE = [
  'listAirCraft', 'listRankPlane', 'listLevelPlane', 'listWingman', 'listRankWingman', 'listLevelWingmanNew',
  'listWing', 'listRankWing', 'listLevelWing', 'selectedShip', 'selectedLeftWingman', 'selectedRightWingman',
  'selectedWing', 'chosenEngines', 'listEnginesType1', 'listEnginesType2', 'listEnginesType3',
  'listEnginesType4', 'listEnginesType5', 'listEnginesType6',
];

// These hold small numbers and texts only, so the plain JSON reader serves, and it is much the faster.
function publicSave(data) {
  let save;
  try {
    save = JSON.parse(data || '{}');
  } catch {
    return '';
  }
  if (typeof save !== 'object' || save === null || Array.isArray(save)) return '';
  const shown = Object.fromEntries(PUBLIC_SAVE.filter((key) => key in save).map((key) => [key, save[key]]));
  // Of each type's engines only the equipped one is shown: the others are left out, and its place is kept.
  for (let type = 1; type <= 6; ++type) {
    const key = `listEnginesType${type}`;
    const chosen = Array.isArray(shown.chosenEngines) ? shown.chosenEngines[type - 1] : undefined;
    if (!Array.isArray(shown[key])) continue;
    const slot = Number.isInteger(chosen) && chosen >= 1 && chosen <= shown[key].length ? chosen : 0;
    shown[key] = Array.from({length: slot}, (_, at) => (at === slot - 1 ? shown[key][at] : ''));
  }
  return JSON.stringify(shown);
}

module.exports = {publicSave};
