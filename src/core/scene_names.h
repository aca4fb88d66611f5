// The scenes that the application shell steers between.
#pragma once

#include <string_view>

namespace korvane::SceneNames {

inline constexpr char kLoadStart[] = "LoadStart";
inline constexpr char kInit[] = "InitScene";
inline constexpr char kTutorial[] = "LevelTutorial1";
inline constexpr char kTrial[] = "LevelTryPlane";
inline constexpr char kMap[] = "SelectLevel";
inline constexpr char kHome[] = "Home";
inline constexpr char kPvpMain[] = "PVPMain";
inline constexpr char kPvpEndGame[] = "PVPEndGame";
// The match scenes: a duel, a tournament match and a 2v2 match.
inline constexpr char kPvpLevel[] = "PVPLevel";
inline constexpr char kTournament[] = "Tournament";
inline constexpr char kPvp2v2[] = "PVP2v2";
inline constexpr char kBossAssaultEndGame[] = "BossAssaultEndGame";
inline constexpr char kModeExtraEndGame[] = "ModeExtraEndGame";

// The menus, where news from the server may open a popup or take the player elsewhere: no fight is under way.
inline bool IsMenu(std::string_view scene) {
  return scene == kHome || scene == kMap || scene == kPvpMain || scene == kPvpEndGame;
}

}  // namespace korvane::SceneNames
