// The reports that must not be lost: made offline, they wait on disk for the next login.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/prelude.h"
#include "core/source_sink.h"

namespace korvane {

NAMED_ENUM(LevelDifficulty, Normal, Hard, Hell);
NAMED_ENUM(PassLevelStatus, Fail, Pass, FailAfterPassed, Repass);
NAMED_ENUM(AdsType, RewardedVideo, Interstitial);
NAMED_ENUM(AdsStatus, Open, Fail, Success);
NAMED_ENUM(FlowType_SourceSink, Source, Sink);

struct LogServerManager {
  static constexpr std::array<std::string_view, 3> LIST_LEVEL_DIFFICULTY = {"Normal", "Hard", "Hell"};

  static void LogLevel(int level, int maxPassedLevel, LevelDifficulty difficulty, int duration,
                       PassLevelStatus status, std::string where);
  static void LogResource(FlowType_SourceSink flowType, Why_SourceSink why, Where_SourceSink where,
                          Currency_SourceSink currency, int amount);
  // Begins a showing, which the updates that follow belong to.
  static void LogAds(AdsType type, std::string adWhere);
  static void UpdateLogAds(AdsStatus status);
  static void LogTimeLoadGame(int64_t milliseconds);
};

}  // namespace korvane
