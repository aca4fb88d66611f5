// What a clan-war boss fight tells the server.
#pragma once

namespace korvane {

struct ClanWarFight {
  // The player has died in the fight or left it. The server's answer ends the level.
  static void ReportPlayerDied();
};

}  // namespace korvane
