// The questions that nearly everything in a fight asks, and the tags that several kinds of thing go by.
#pragma once

#include "core/game_context.h"
#include "core/prelude.h"

namespace korvane {

using Mode = GameContext::ModeGamePlay;

inline bool IsMode(Mode mode) {
  return GameContext::modeGamePlay == mode;
}
// The end of the level has begun.
bool IsLevelFinished();
// Neither finished nor stopping: only then do hits count.
bool IsLevelPlaying();
// Where the bodies of enemies and bosses are.
Layer EnemyLayer();
// Sets the game clock's scale, and traces the change in the debug log.
void SetGameClockScale(float scale);
// Stops the game's clock, and traces the stop in the debug log.
void StopGameClock();

namespace Tags {

inline constexpr std::string_view kPlayer = "player";
inline constexpr std::string_view kEnemyBullet = "EnemyBullet";
// Takes no damage from projectiles.
inline constexpr std::string_view kHazard = "Hazzard";
inline constexpr std::string_view kDeadZone = "DeadZone";

}  // namespace Tags
}  // namespace korvane
