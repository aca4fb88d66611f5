/*
 * Checks state that outlives a single call: engine records kept as text, the logger's stored
 * counters, the save version, remote values and the push token. The fixture installs a recording
 * analytics service, wakes the remote that asks it for its dependencies, and then gives the answer
 * by hand, so a test decides when analytics becomes available. Tests about earlier play write the
 * store first and start analytics afterwards, because the start acts on the saved day, seconds and
 * streak.
 */
#include <limits>

#include "core/analytics/firebase_logger.h"
#include "core/base_engine.h"
#include "core/game_context.h"
#include "core/remote/data_remote.h"
#include "core/remote/firebase_remote.h"
#include "core/save/cache_game.h"
#include "core/save/server_clock.h"
#include "core/save/sorn_cache_game.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "services/analytics.h"
#include "services/push.h"
#include "services/remote_settings.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using Logger = KorvaneFirebaseLogger;

// The text is five fields joined by underscores, with rarity and type as numbers: Epic is 4,
// MainGunDamage is 1. A sixth field is ignored, a star level that is no number reads as 0, and
// fewer than five fields give no engine. Rarity outweighs stars, so rarity 3 with 2 stars beats
// rarity 2 with 10. The comparison is strict: an engine does not beat its equal.
TEST(BaseEngineText, ReadsBackAndSurvivesDamage) {
  const BaseEngine engine("7", 7, EngineRarity::Epic, 12, EngineTypeEnum::MainGunDamage);
  EXPECT_EQ(engine.ToString(), "7_7_4_12_1");
  EXPECT_EQ(ToEngine("7_7_4_12_1_9"), engine);
  EXPECT_EQ(ToEngine("7_x_3_12_1")->StarLevel, 0);
  EXPECT_FALSE(ToEngine(""));
  EXPECT_FALSE(ToEngine("7_5_3_12"));
  EXPECT_TRUE(ToEngine("1_2_3_1_1")->MoreValuableThan(*ToEngine("1_10_2_1_1")));
  EXPECT_FALSE(engine.MoreValuableThan(engine));
}

TEST(GameContextTest, GroupsThousandsWithPoints) {
  EXPECT_EQ(GameContext::FormatNumber(999), "999");
  EXPECT_EQ(GameContext::FormatNumber(-1500), "-1.500");
  // This number does not fit in 32 bits, so the parameter has to be wider than an int.
  EXPECT_EQ(GameContext::FormatNumber(10000000000), "10.000.000.000");
}

struct RecordedAnalytics : services::Analytics {
  void CheckDependencies(std::function<void(int)> onAnswer) override { answer = std::move(onAnswer); }
  void LogEvent(const std::string& event, const std::string& parameter, const Value& value) override {
    // One string keeps both the content and the order of the events. An empty value still leaves
    // its space, which is why the streak cases expect "Day3 ;".
    events += event + " " + parameter + " " + value.ToText() + ";";
  }
  void SetUserProperty(const std::string&, const std::string&) override {}

  std::function<void(int)> answer;
  std::string events;
};

struct FixedSettings : services::RemoteSettings {
  void OnUpdated(std::function<void()> handler) override { update = std::move(handler); }
  std::optional<double> Find(std::string_view key) const override {
    // Until a test sets hard, this key is as absent as the others, and DataRemote keeps the value
    // it had.
    return key == "PackRemoteModeHard" ? hard : std::nullopt;
  }

  std::function<void()> update;
  std::optional<double> hard;
};

class StartUpServices : public support::EngineTest {
 protected:
  RecordedAnalytics& StartAnalytics() {
    auto& analytics = services::Analytics::Install<RecordedAnalytics>();
    // The order matters: the service must be in place before the remote asks it, and answer is an
    // empty function, which throws when called, until CheckDependencies has stored the callback.
    FireBaseRemote::Instance();
    analytics.answer(services::Analytics::kAvailable);
    return analytics;
  }
};

TEST_F(StartUpServices, KeepsTheStreakOfLongDays) {
  const int today = ServerClock::Now().Day();
  struct Case {
    // lastDay is a day of the month and lastDate a whole date written as one number, so taking
    // 10000 off goes back one year. With lastDate 0 the day alone decides. On a new day, 1800
    // saved seconds raise the streak and 1799 turn it into -1. The event names the streak before
    // it is raised: 3 sends Day3 and stores 4, while 7 sends Day7 and ends at -1.
    int lastDay, seconds, streak, newStreak;
    const char* events;
    int lastDate = 0;
  };
  const Case cases[] = {
      {0, 0, 0, 0, ""},
      {today, 100, 2, 2, ""},
      {today - 1, 1799, 2, -1, ""},
      {today - 1, 1800, 3, 4, "ThirtyMinutesPerDay Day3 ;"},
      {today, 1800, 3, 4, "ThirtyMinutesPerDay Day3 ;", ServerClock::Today() - 10000},  // A year ago.
      {today, 1800, 3, 3, "", ServerClock::Today()},
      {today - 1, 1800, 7, -1, "ThirtyMinutesPerDay Day7 ;"},
      // A store that holds the largest number goes no further.
      {today - 1, 1800, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), ""},
  };
  for (const Case& c : cases) {
    Restart();
    CacheGame::SetLastDayOpenGame(c.lastDay);
    CacheGame::SetLastDateOpenGame(c.lastDate);
    Logger::Save("timePlayLevel", c.seconds);
    Logger::Save("CountDay", c.streak);
    EXPECT_EQ(StartAnalytics().events, c.events);
    EXPECT_EQ(Logger::Load("CountDay"), c.newStreak);
  }
}

TEST_F(StartUpServices, ADroppedFirstPurchaseDoesNotCount) {
  // Sent before analytics has answered, so it is lost and must not use up the one first purchase.
  // "first" is then reported and "second" is not.
  Logger::FirstInApp("early");
  const RecordedAnalytics& analytics = StartAnalytics();
  Logger::FirstInApp("first");
  Logger::FirstInApp("second");
  // Calls 1 to 19 send nothing; the twentieth sends the single event with the count.
  for (int video = 0; video < 20; ++video)
    Logger::Watch20AdsPerDay();
  EXPECT_EQ(analytics.events, "FinishEvent FirstInApp first;DailyEvent Watch20Ads 20;");
}

// The store holds any number: a count at the largest goes no further, where it wrapped below nothing.
TEST_F(StartUpServices, ADailyCountAtTheLargestNumberStaysThere) {
  const RecordedAnalytics& analytics = StartAnalytics();
  Logger::Save(Logger::kVideosTodayKey, std::numeric_limits<int>::max());
  Logger::Watch20AdsPerDay();
  EXPECT_EQ(Logger::Load(Logger::kVideosTodayKey), std::numeric_limits<int>::max());
  EXPECT_EQ(analytics.events, "DailyEvent Watch20Ads 2147483647;");
}

// A key never written reads as nothing: 0, or "EMPTY" for a text.
TEST_F(StartUpServices, TheLoggersStoreReadsAnUnwrittenKeyAsNothing) {
  EXPECT_EQ(Logger::Load("neverWritten"), 0);
  EXPECT_EQ(Logger::LoadString("neverWritten"), "EMPTY");
  EXPECT_EQ(Logger::MaxLevelFailCount(), 0);
  Logger::SetMaxLevelFailCount(3);
  EXPECT_EQ(Logger::Load("MaxLevelFailCount"), 3);
}

TEST_F(StartUpServices, RemoteValuesReplaceTheirDefaults) {
  auto& settings = services::RemoteSettings::Install<FixedSettings>();
  // The object must exist before update is called, since that handler is what it registers with
  // the settings.
  Spawn("DataRemote: {modehard: 3}");
  Step();
  EXPECT_EQ(DataRemote::PackRemoteModeHard, 3);
  settings.hard = 4;
  settings.update();
  EXPECT_EQ(DataRemote::PackRemoteModeHard, 4);
  // Find has no value for this one, so the update leaves its default.
  EXPECT_EQ(DataRemote::PackRemoteStarsLoadWave, 200);
}

TEST_F(StartUpServices, OnlyANewSaveGetsThisVersion) {
  Spawn("VersionManager: {version: 5}");
  EXPECT_EQ(SornCacheGame::GetVersion(), 5);
  Restart();
  // Marks the save as one that has been played. The version then stays at 0, which tells an old
  // save from a new one.
  CacheGame::SetFirtSessionGame(1);
  Spawn("VersionManager: {version: 5}");
  EXPECT_EQ(SornCacheGame::GetVersion(), 0);
}

TEST_F(StartUpServices, ThePushTokenWaitsForTheLogin) {
  // Shared ownership keeps the list alive for as long as the handler holds it, even past the end
  // of this test.
  const auto tokens = std::make_shared<std::vector<Value>>();
  NetManager::Instance().onRequest = [tokens](const CSMessage& request) {
    tokens->push_back(request.fields["token"]);
  };
  StartAnalytics();
  services::Push::Get().onToken("push");
  Step(2);
  EXPECT_TRUE(tokens->empty());
  // The token arrived while there was no connection. It has to be kept until this flag is set, and
  // then sent exactly once.
  Online::Edit().account.isConnectServer = true;
  Step(2);
  EXPECT_EQ(*tokens, std::vector<Value>{"push"});
}

TEST_F(StartUpServices, PlayTimeGoesOnFromTheSavedSecondsUpToHalfAnHour) {
  Logger::Save("timePlayLevel", 1798);
  StartAnalytics();
  // Five seconds on top of 1798 would make 1803, but counting stops at 1800, the same half hour
  // that the streak asks for.
  StepSeconds(5);
  EXPECT_EQ(Logger::Load("timePlayLevel"), 1800);
}

}  // namespace
}  // namespace korvane
