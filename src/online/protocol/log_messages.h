// Reports for the makers' statistics. None has an answer. LogServerManager sends the first five.
#pragma once

#include "online/protocol/message.h"

namespace korvane {

struct CSLevelLog {
  static constexpr char STATUS_EXIT[] = "exit";
  static constexpr char STATUS_FAIL[] = "fail";
  static constexpr char STATUS_PASS[] = "pass";

  int level = 0;
  int maxPassedLevel = 0;
  std::string difficulty;
  int duration = 0;
  std::string status;
  std::string where;
  REQUEST(CSLevelLog);
};

struct CSResourceLog {
  std::string flowType;
  std::string itemType;
  std::string itemId;
  std::string currency;
  int amount = 0;
  REQUEST(CSResourceLog);
};

struct CSAdLog {
  std::string sessionId;
  std::string type;
  std::string adId;
  std::string adSource;
  std::string adName;
  std::string adWhere;
  REQUEST(CSAdLog);
};

struct CSUpdateAdLog {
  std::optional<std::string> sessionId;  // absent before the first showing of a run
  std::string status;
  REQUEST(CSUpdateAdLog);
};

struct CSLoadGameLog {
  int64_t timeLoadGame = 0;
  REQUEST(CSLoadGameLog);
};

// While the socket is closed, this one waits in memory for the next login.
struct CSLogAds {
  static constexpr char TYPE_INTERTITIAL[] = "intertitial";
  static constexpr char TYPE_VIDEO_ADS[] = "video_ads";
  static constexpr int ADS_STATUS_SHOWED = 0;
  static constexpr int ADS_STATUS_VIDEO_PLAYING = 1;
  static constexpr int ADS_STATUS_VIDEO_REWARDED = 2;
  static constexpr int ADS_STATUS_CLICKED = 3;

  std::string ads_id;
  std::string ads_type;
  int ads_status = 0;
  std::string where;
  REQUEST(CSLogAds);
};

struct CSLogException {
  std::string code;
  std::string condition;
  std::string stacktrace;
  REQUEST(CSLogException);
};

// A stored value that does not match its digest.
struct CSHack {
  std::string key;
  std::string value;
  REQUEST(CSHack);
};

struct CSLogClickOk {
  std::string url;
  int type = 0;
  REQUEST(CSLogClickOk);
};

}  // namespace korvane
