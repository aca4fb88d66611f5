// The few events that the game tells the analytics service, and the counters that go with them. Until the
// service is ready (see FireBaseRemote) events are dropped, not queued.
#pragma once

#include <string>
#include <string_view>

#include "core/analytics/firebase_log_tessar.h"
#include "core/save/stored_value.h"
#include "engine/base/enum_names.h"

namespace korvane {

// An event's name, and the name of its one parameter.
NAMED_ENUM(FirebaseLogType, ButtonClick, DailyEvent, FinishEvent, FirstTime, ThirtyMinutesPerDay);
NAMED_ENUM(FirebaseLogSubType, ButtonChest, ButtonGemTop, ButtonGoldTop, ButtonHardMode, ButtonHellMode,
           ButtonLuckyWheel, ButtonPremiumPack, ButtonStarterPack, ButtonVipPack, Day3, Day7,
           FinishDailyLogin7Day, FinishLevel10, FinishMaxLevel, FinishTutorial, FirstInApp, Watch20Ads);

class KorvaneFirebaseLogger : public PlayLog {
 public:
  static constexpr std::string_view kVideosTodayKey = "Watch20AdsPerDay";

  // Events are dropped until FireBaseRemote has started the service.
  static inline bool isFirebaseInitialized = false;

  STORED_FOR((std::string_view key), int, Load, Save, save::Int({kPrefix, key}));
  STORED_FOR((std::string_view key), std::string, LoadString, Save, save::Text({kPrefix, key}, "EMPTY"));
  STORED(int, InAppCount, SetInAppCount, save::Int({kPrefix, "InAppCount"}));
  STORED(std::string, UserID, SetUserID, save::Text({kPrefix, "UserID"}, "EMPTY"));
  // Kept for the saves that have it; nothing counts it.
  STORED(int, MaxLevelFailCount, SetMaxLevelFailCount, save::Int({kPrefix, "MaxLevelFailCount"}));

  // Each counts the click in the button's stored counter and sends the new count.
  static void ClickBtnChest();
  static void ClickBtnGemTop();
  static void ClickBtnGoldTop();
  static void ClickBtnHardMode();
  static void ClickBtnHellMode();
  static void ClickBtnLuckyWheel();
  static void ClickBtnStarterPack();
  static void ClickBtnPremiumPack();
  static void ClickBtnVipPack();

  // Counts a rewarded video, and sends the count from the twentieth of the day on.
  static void Watch20AdsPerDay();

  static void FinishDailyLogin7Days();
  static void FinishLevel10();
  static void FinishMaxLevel(int maxLevel);
  static void FinisthTutorial();
  static void FirstInApp(std::string_view productName);  // Sent once for an installation.
  static void ThirtyMinutesPerDay(FirebaseLogSubType day);

  // For the debug log only.
  static void LevelStart(std::string_view difficulty, int level) { Note("started", difficulty, level); }
  static void LevelFail(std::string_view difficulty, int level) { Note("failed", difficulty, level); }
  static void PlayerDied(std::string_view difficulty, int level, std::string_view waveName) {
    Note("died", difficulty, level, waveName);
  }
  static void ExtraGameStart(std::string_view mode, std::string_view difficulty, int level) {
    Note("started", mode, difficulty, level);
  }
  static void ExtraGameFail(std::string_view mode, std::string_view difficulty, int level) {
    Note("failed", mode, difficulty, level);
  }
  static void ExtraGameComplete(std::string_view mode, std::string_view difficulty, int level) {
    Note("completed", mode, difficulty, level);
  }
  static void ExtraGamePlayerDied(std::string_view mode, std::string_view difficulty, int level,
                                  std::string_view waveName) {
    Note("died", mode, difficulty, level, waveName);
  }
  static void InappPurchase(std::string_view productName, float value) { Note("bought", productName, value); }
  static void LogLuckyWhell(std::string_view type, int value) { Note("wheel prize", type, value); }
  static void SetDeviceUID() { Note("device id", UserID()); }

 private:
  static constexpr std::string_view kPrefix = "FirebaseCache_";
};

}  // namespace korvane
