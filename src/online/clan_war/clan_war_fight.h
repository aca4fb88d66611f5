// What a clan-war boss fight tells the server.
#pragma once

#include <optional>
#include <string_view>

namespace korvane {

struct ClanWarFight {
  // The player has died in the fight or left it. The server's answer ends the level.
  static void ReportPlayerDied();
  // The strength that the server gives a rune. Nothing for a rune that it does not know.
  static std::optional<int> RuneValue(std::string_view rune);
};

}  // namespace korvane
