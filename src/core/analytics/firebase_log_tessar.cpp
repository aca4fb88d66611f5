/*
 * Builds the line for a change in goods and the labels for the level and mode being played. The
 * labels depend on GameContext as it stands at the call, so they must be asked for before the mode
 * or scene changes.
 */
#include "core/analytics/firebase_log_tessar.h"

#include "core/game_context.h"
#include "core/prelude.h"

namespace korvane {

using Mode = GameContext::ModeGamePlay;

void PlayLog::Flow(std::string_view goods, int change, Why_SourceSink why, Where_SourceSink where) {
  Note(goods, change, EnumName(why), EnumName(where));
}

// The tutorial scene outranks the mode. Outside it, only the campaign keeps the level's name.
std::string FirebaseLogTessar::FormatLevelName(std::string_view level) {
  if (GameContext::inSceneTutorial()) return "Tutorial";
  return std::string(GameContext::modeGamePlay == Mode::Campaign ? level : "000");
}

// The given difficulty counts only in the campaign; the three player-against-player modes share
// one label.
std::string FirebaseLogTessar::FormatModePlaying(std::string_view typeDifficult) {
  switch (GameContext::modeGamePlay) {
    case Mode::Campaign:
      return std::string(typeDifficult);
    case Mode::EndLess:
    case Mode::TryPlane:
      return EnumName(GameContext::modeGamePlay);
    case Mode::pvp:
    case Mode::Tournament:
    case Mode::PVP2vs2:
      return "pvp";
    default:
      return "unknow";
  }
}

// Any text that matches none of the three difficulties gives 3.
int FirebaseLogTessar::FormatModePlayingDravin(std::string_view typeDifficult) {
  if (typeDifficult == GameContext::DIFFICULT_NOMAL) return 0;
  if (typeDifficult == GameContext::DIFFICULT_HARD) return 1;
  return typeDifficult == GameContext::DIFFICULT_HELL ? 2 : 3;
}

}  // namespace korvane
