// The saved game under friendly names, for scripts to start from and to check. Nested maps join their keys
// with dots, so `ships: {3: {level: 20}}` sets what is read as "ships.3.level".
//
//   gold, gems, energy, spinTickets, vipPoints, items.life, items.powerUp, items.skill
//   tutorialDone, welcomed (the welcome gift is claimed), difficulty, currentLevel, lastDayOpened
//   level.Hard                      the highest level unlocked; plain `level` is Normal's
//   stars.Hard.12                   that level's stars, 0 to 3
//   stars.Hard                      sets that many on each level below the highest; reads as the total
//   ship, leftWingman, rightWingman, wing          the chosen type; choosing one also owns it
//   ships.T.owned, .level, .rank, .cards           likewise wingmen and wings; a level or rank also owns it
//   generalCards.ships                             likewise wingmen and wings
//   engines.MainGunDamage.1, engines.MainGunDamage.chosen          an engine's text; the equipped slot
//   keys.KEY, guarded.KEY, scaled.KEY              any other value, by its stored key and form
//
// A type T is a number or a name (FuryOfAres). A rank is set by number or name, and read as its name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/value.h"

namespace drive {

// In the order written, and without telling the server. Throws ContentError on an unknown name or bad value.
void ApplySavedGame(const engine::Value& values);

// Nothing for an unknown name, and for a plain key that is absent.
std::optional<std::string> ReadSavedValue(std::string_view name);

}  // namespace drive
