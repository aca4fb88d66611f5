// Questions about the mode that is being played.
#pragma once

#include "core/game_context.h"

namespace korvane {

using PlayMode = GameContext::ModeGamePlay;

inline bool IsMode(PlayMode mode) {
  return GameContext::modeGamePlay == mode;
}

// Players meet on equal terms in these: three lives each, and no extras.
inline bool IsMatchBetweenPlayers() {
  return IsMode(PlayMode::pvp) || IsMode(PlayMode::Tournament) || IsMode(PlayMode::PVP2vs2);
}

}  // namespace korvane
