/*
 * Chooses which clock a delay runs on and sets a floor under the interval of repeated actions.
 */
#include "kit/delay.h"

#include "core/game_context.h"

namespace korvane::delayed {
namespace {

constexpr float kShortestCoopInterval = 0.01f;

}  // namespace

Wait WaitFor(float seconds, TimeKind time) {
  return time == TimeKind::Real ? RealSeconds(seconds) : Seconds(seconds);
}

float RepeatInterval(float seconds) {
  // In 2v2 an interval of zero becomes 0.01, so DoActionEveryTime waits between runs instead of
  // finishing inside the call.
  if (GameContext::modeGamePlay != GameContext::ModeGamePlay::PVP2vs2) return seconds;
  return std::max(seconds, kShortestCoopInterval);
}

}  // namespace korvane::delayed
