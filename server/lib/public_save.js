// What of a saved game other players may see: the devices and engines that a profile shows.
'use strict';
const {parseJson, writeJson} = require('./wire');

const PUBLIC_SAVE = [
  'listAirCraft', 'listRankPlane', 'listLevelPlane', 'listWingman', 'listRankWingman', 'listLevelWingmanNew',
  'listWing', 'listRankWing', 'listLevelWing', 'selectedShip', 'selectedLeftWingman', 'selectedRightWingman',
  'selectedWing', 'chosenEngines', 'listEnginesType1', 'listEnginesType2', 'listEnginesType3',
  'listEnginesType4', 'listEnginesType5', 'listEnginesType6',
];

function publicSave(data) {
  let save;
  try {
    save = parseJson(data || '{}');
  } catch {
    return '';
  }
  if (typeof save !== 'object' || save === null || Array.isArray(save)) return '';
  return writeJson(Object.fromEntries(PUBLIC_SAVE.filter((key) => key in save).map((key) => [key, save[key]])));
}

module.exports = {publicSave};
