// `drive level`: the pilot flies a level's scene from its start to its end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "drive/jobs.h"
#include "drive/session.h"

namespace drive {

struct FlightOptions {
  std::string difficulty = "Normal";
  std::string loadout = "par";
  // Of the ship. With `off` it never moves.
  std::string pilot = "on";
  // "won" or "lost". Without it either passes, as long as the level ends.
  std::string expected;
  // The campaign level that the player has reached, for a scene whose name does not say.
  int level = 0;
  // Of the loadout's ship instead of its own, when above 0: the clan war's levels are made for ship levels.
  int shipLevel = 0;
  // The aircraft type flown instead of the loadout's, when above 0, at the loadout's ship level.
  int ship = 0;
};

// Starts the game in that scene, as the map would for a player who has just reached it.
void EnterLevel(Session& session, const std::string& scene, const FlightOptions& flight);

// "all" stands for every level of the campaign, and braces for several names: "Level{1..14}".
std::vector<Job> FlightJobs(const std::vector<std::string>& scenes, const FlightOptions& flight,
                            const SessionOptions& options);

}  // namespace drive
