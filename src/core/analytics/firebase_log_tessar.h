// Finer notes on what the player does. They go to the debug log only, never to the analytics service.
#pragma once

#include <string>
#include <string_view>

#include "core/source_sink.h"
#include "engine/base/log.h"

namespace korvane {

// What the two loggers share.
class PlayLog {
 public:
  // The caller passes a plain amount, and the method's name decides the sign that the log shows.
  static void LogGoldIn(int value, Why_SourceSink why, Where_SourceSink where) {
    Flow("gold", value, why, where);
  }
  // Negated here, so pass a positive amount: 50 spent is logged as -50, and -50 would look like a
  // gain.
  static void LogGoldOut(int value, Why_SourceSink why, Where_SourceSink where) {
    Flow("gold", -value, why, where);
  }
  static void LogGemIn(int value, Why_SourceSink why, Where_SourceSink where) {
    Flow("gems", value, why, where);
  }
  static void LogGemOut(int value, Why_SourceSink why, Where_SourceSink where) {
    Flow("gems", -value, why, where);
  }
  // Cards come in several types, so the caller's typeCard takes the place that a fixed word has
  // for gold and gems.
  static void LogCardIn(int value, Why_SourceSink why, Where_SourceSink where, std::string_view typeCard) {
    Flow(typeCard, value, why, where);
  }
  static void LogCardOut(int value, Why_SourceSink why, Where_SourceSink where, std::string_view typeCard) {
    Flow(typeCard, -value, why, where);
  }

 protected:
  // Takes any number of details, but each must be of a type that fmt can format, or the call does
  // not compile. Enums are therefore turned into names before they get here, as Flow does.
  template <class... Details>
  static void Note(std::string_view what, const Details&... details) {
    // The fold appends the details from left to right, each after one space: Note("level", 7,
    // "took", 12.5f) gives "level 7 took 12.5".
    std::string line(what);
    ((line += fmt::format(" {}", details)), ...);
    engine::Log::Debug("Play log: {}", line);
  }

 private:
  // Expects the sign to be applied already. It stays private so that the loggers derived from this
  // class go through the In and Out methods.
  static void Flow(std::string_view goods, int change, Why_SourceSink why, Where_SourceSink where);
};

// Adds fixed phrases for levels, purchases and buttons to the inherited Note. The Format methods
// log nothing; they return labels for the caller to use.
class FirebaseLogTessar : public PlayLog {
 public:
  static void LogLevelStart() { Note("level started"); }
  static void LogLevelFail() { Note("level failed"); }
  static void LogLevelComplete() { Note("level complete"); }
  static void LogLevelCompleteLv5() { Note("level 5 complete"); }
  static void LogLevelCompleteLv10() { Note("level 10 complete"); }
  static void LogUserDead(std::string_view waveName) { Note("died in", waveName); }
  static void LogTimeLoadAssetBundle(float time) { Note("download took", time); }
  // The word "took" is passed as a detail of its own, to stand between the two numbers.
  static void LogTimePlayLevel(int level, float time) { Note("level", level, "took", time); }
  static void LogInappPurchase(std::string_view productName, float value) {
    Note("bought", productName, value);
  }
  static void LogClickButton(std::string_view nameButton) { Note("button", nameButton); }
  static void LogShowIntertitialStatus(std::string_view status) { Note("interstitial", status); }
  static void LogOtherEvent(std::string_view eventName) { Note("event", eventName); }

  // Labels for the level and the mode being played.
  static std::string FormatLevelName(std::string_view level);
  static std::string FormatModePlaying(std::string_view typeDifficult);
  // A number in place of a label: 0, 1 and 2 for the known difficulties, 3 for anything else.
  // Unlike its neighbour, it does not look at the mode.
  static int FormatModePlayingDravin(std::string_view typeDifficult);
};

}  // namespace korvane
