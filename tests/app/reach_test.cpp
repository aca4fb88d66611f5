/*
 * Checks how the game deals with push topics, reminders, adverts, attribution, cross promotion and
 * timed windows, with fakes in place of the device's services. A test installs its fake and sets
 * the fake's fields first, then spawns a component from its text or calls the static entry point.
 * It then compares what the fake recorded, the saved values or the lines that a log observer
 * caught. The fakes run their callbacks before the call returns, so records and log lines come in
 * the order of the requests. Each observer writes to a local list by reference and is removed
 * before that list goes out of scope.
 */
#include <gmock/gmock.h>

#include "app/widgets/duration_countdown_timer.h"
#include "core/adverts/mediation_info.h"
#include "core/remote/push_topics.h"
#include "core/save/anti_cheat.h"
#include "core/save/cache_game.h"
#include "engine/base/log.h"
#include "engine/storage/storage.h"
#include "engine/text/localization.h"
#include "engine/time/calendar.h"
#include "engine/ui/button.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"
#include "services/adverts.h"
#include "services/attribution.h"
#include "services/notifications.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using ReachTest = support::EngineTest;
using testing::ElementsAre;

// Records topic requests with a sign in front, + to join and - to leave, before it answers them.
// Joining succeeds whatever refused holds; only the permission and the leaving of a topic can
// fail.
struct FakePush : services::Push {
  void RequestPermission(services::OnFinished onFinished) override {
    onFinished(refused == "permission" ? "refused" : "");
  }
  void Subscribe(const std::string& topic, services::OnFinished onFinished) override {
    requests.push_back("+" + topic);
    onFinished("");
  }

  void Unsubscribe(const std::string& topic, services::OnFinished onFinished) override {
    requests.push_back("-" + topic);
    onFinished(topic == refused ? "refused" : "");
  }

  std::vector<std::string> requests;
  // Either the word permission or the full name of one topic that may not be left. Empty refuses
  // nothing, as no topic has an empty name.
  std::string refused;
};

// Keeps each reminder as its distance from now in days and its text. Schedule accepts one even
// while isStarted is false, so an empty list shows that the caller asked first and held back.
struct FakeNotifications : services::Notifications {
  void Start() override {}
  bool IsStarted() const override { return isStarted; }
  void CancelPending() override { pending.clear(); }
  void ClearDelivered() override {}

  void Schedule(const services::Notification& notification, DateTime time) override {
    pending.emplace_back((time - Calendar::Now()).Days(), notification.body);
  }

  std::vector<std::pair<int, std::string>> pending;
  bool isStarted = true;
};

// Throws from Start when isBroken is set, and counts launches, so that a launch tracked after a
// failed start would show.
struct FakeAttribution : services::Attribution {
  void Start(const std::string&, const std::string&) override {
    if (isBroken) throw std::runtime_error("no key");
  }
  void RequestConversionData(const std::string&) override {}
  void TrackLaunch() override { ++launches; }
  void TrackEvent(const std::string&, const Parameters&) override {}

  bool isBroken = false;
  int launches = 0;
};

// Closes the offerwall as soon as it is shown and answers a credit request with whatever credits
// holds, negative numbers included.
struct FakeAdverts : services::Adverts {
  void Start(const std::string&) override {}
  void SetPaused(bool) override {}
  void LoadInterstitial() override {}
  bool IsReady(services::AdvertKind) const override { return false; }
  void Show(services::AdvertKind) override {}
  void ShowOfferwall(services::OnFinished onClosed) override { onClosed(""); }
  void RequestOfferwallCredits(std::function<void(int)> onAnswer) override { onAnswer(credits); }
  std::string DescribeNetworks() const override { return networks; }

  int credits = 0;
  std::string networks;
};

// A service that cannot start leaves one error line, with its message, and no launch.
TEST_F(ReachTest, TheGameGoesOnWithoutAttribution) {
  for (const bool isBroken : {false, true}) {
    Restart();
    FakeAttribution& service = services::Attribution::Install<FakeAttribution>();
    service.isBroken = isBroken;
    std::vector<std::string> errors;
    Log::SetObserver([&errors](Log::Level level, std::string_view line) {
      if (level == Log::Level::Error) errors.emplace_back(line);
    });
    // isBroken and the observer have to be set by now, since the spawned manager starts the
    // service in the frames stepped next.
    Spawn("AppsFlyerManager: {}");
    Step(2);
    Log::SetObserver(nullptr);
    EXPECT_EQ(service.launches, isBroken ? 0 : 1);
    if (isBroken) {
      EXPECT_THAT(errors, testing::ElementsAre(testing::HasSubstr("no key")));
    } else {
      EXPECT_THAT(errors, testing::IsEmpty());
    }
  }
}

TEST_F(ReachTest, TheFirstNetworkWithAnAdvertIsReported) {
  FakeAdverts& adverts = services::Adverts::Install<FakeAdverts>();
  // Two networks in one string. The first has 0 in its second field and is passed over; the second
  // has 1, which reads back as True. Its last field, left over, does not reach the result, where
  // IronSource stands instead.
  adverts.networks = "Vungle;0;a;;Supersonic AdMob;1;b;left over";
  EXPECT_EQ(MediationInfo::GetAdsInformation().size(), 2);
  EXPECT_EQ(MediationInfo::GetAvailableAdsInformation()->ToString(), "Supersonic AdMob;True;b;IronSource");
  // With 2 in that field and no other network to fall back on, nothing is reported. The string is
  // read anew at each call, so the change counts at once.
  adverts.networks = "Vungle;2;a";
  EXPECT_FALSE(MediationInfo::GetAvailableAdsInformation());
}

TEST_F(ReachTest, TheOfferwallOnlyEverAddsGold) {
  FakeAdverts& adverts = services::Adverts::Install<FakeAdverts>();
  LoadScene("Home");
  const int gold = CacheGame::GetTotalCoin();
  // The purse gains 70 in the first round and must stay there in the second: were the -30 taken as
  // well, it would end at 40 above the start.
  for (const int credits : {70, -30}) {
    adverts.credits = credits;
    Spawn("{HomeSceneVellQO: {}, Image: {}, Button: {onClick: HomeSceneVellQO.ShowOfferwall}}")
        ->GetComponent<Button>()
        ->onClick.Raise();
  }
  EXPECT_EQ(CacheGame::GetTotalCoin(), gold + 70);
}

TEST_F(ReachTest, TopicsMoveOnlyWhenBothOldOnesAreLeft) {
  // Stored language, refused topic, expected requests. Without a stored language there is nothing
  // to leave, although an hour of 7 is stored. With en and 7 the old topics are all-en and
  // all-en7, and a refusal of the second keeps both new ones from being asked for.
  const std::tuple<std::string, std::string, std::vector<std::string>> cases[] = {
      {"", "", {"+all-vi", "+all-vi-3"}},
      {"en", "", {"-all-en", "-all-en7", "+all-vi", "+all-vi-3"}},
      {"en", "all-en7", {"-all-en", "-all-en7"}},
  };
  for (const auto& [storedLanguage, refused, requests] : cases) {
    Restart();
    FakePush& push = services::Push::Install<FakePush>();
    push.refused = refused;
    Storage::Values().SetString("Notification.LanguageCode", storedLanguage);
    Storage::Values().SetInt("Notification.TimeZoneHours", 7);
    // Half hours are cut towards zero: -3.5 becomes -3, not -4, which gives all-vi-3. The minus
    // there belongs to the number, as a positive hour is joined without a sign.
    Calendar::SetUtcOffset(TimeSpan::FromHours(-3.5));
    KSDK::Notification::Initialize("Vietnamese");
    // Only the first call in a run counts. This one adds no request and leaves vi stored, and it
    // does not try again after a refusal either.
    KSDK::Notification::Initialize("French");
    EXPECT_EQ(push.requests, requests);
    // The stored language changes only when the move went through, so after a refusal it still
    // names the topics that the device is in.
    EXPECT_EQ(Storage::Values().GetString("Notification.LanguageCode"), refused.empty() ? "vi" : "en");
  }
}

// Each request to the push service tells the debug log how it ended, errors as errors, and a move of topics
// says that both old ones are left before it asks for the new.
TEST_F(ReachTest, ThePushServiceTellsTheLogHowEachRequestEnded) {
  const std::string start =
      "Initialize Notification: languageCode = vi, timeZoneHours = -3, SubscribedLanguageCode = en, "
      "SubscribedTimeZoneHours = 7";
  const std::vector<std::string> subscribed = {"Subscribe all-vi is completed",
                                               "Subscribe all-vi-3 is completed"};
  // A refused topic ends the sequence at its error, with no Unsubscribe Ok and no new topics. A
  // refused permission is logged as an error too, but the topics move all the same.
  const std::tuple<std::string, std::vector<std::string>> cases[] = {
      {"",
       {start, "Request IOS permission is completed", "Unsubscribe all-en is completed",
        "Unsubscribe all-en7 is completed", "Unsubscribe Ok", subscribed[0], subscribed[1]}},
      {"all-en7",
       {start, "Request IOS permission is completed", "Unsubscribe all-en is completed",
        "error: UnsubscribeAsync encounted an error: refused"}},
      {"permission",
       {start, "error: RequestPermissionAsync encounted an error: refused", "Unsubscribe all-en is completed",
        "Unsubscribe all-en7 is completed", "Unsubscribe Ok", subscribed[0], subscribed[1]}},
  };
  std::vector<std::string> lines;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    lines.push_back((level == Log::Level::Error ? "error: " : "") + std::string(line));
  });
  for (const auto& [refused, expected] : cases) {
    Restart();
    services::Push::Install<FakePush>().refused = refused;
    Storage::Values().SetString("Notification.LanguageCode", "en");
    Storage::Values().SetInt("Notification.TimeZoneHours", 7);
    Calendar::SetUtcOffset(TimeSpan::FromHours(-3.5));
    // Drops whatever the restart and the setup logged, as the comparison below is of the whole
    // list and this observer takes lines of every level.
    lines.clear();
    KSDK::Notification::Initialize("Vietnamese");
    EXPECT_EQ(lines, expected) << refused;
  }

  // Empty parts are left out. The id, the title and each data pair end in a comma and a space,
  // even at the end of the line, while a body ends in a line break when data follows.
  const std::tuple<services::PushMessage, std::string> messages[] = {
      {{.id = "7"}, "New message: id=7, "},
      {{.id = "7", .title = "Sale", .body = "Now", .data = {{"a", "1"}, {"b", "2"}}},
       "New message: id=7, title=Sale, body=Now\ndata: a=1, b=2, "},
      {{.id = "7", .data = {{"a", "1"}}}, "New message: id=7, data: a=1, "},
  };
  for (const auto& [message, line] : messages) {
    lines.clear();
    // Uses the fake left from the last round above, whose Initialize has already run; a restart
    // before this loop would lose that setup.
    services::Push::Get().onMessage(message);
    EXPECT_THAT(lines, ElementsAre(line));
  }
  Log::SetObserver(nullptr);
}

// The promotion tells the log that it asked whether the other game is there, and that its loop is ready once
// the server allows it.
TEST_F(ReachTest, ThePromotionTellsTheLogWhatItPrepared) {
  const std::tuple<int, std::vector<std::string>> cases[] = {
      {5, {" ********LaunchOtherApp ", "PrepareVideo", "PrepareComplete: True"}},
      {4, {" ********LaunchOtherApp "}},
  };
  for (const auto& [unlockLevel, expected] : cases) {
    Restart();
    // Edits a copy and sets it back whole, so that the other settings keep their values. This
    // comes before the spawn, which must find the level in place.
    SCClientConfig config = CachePvp::sCClientConfig();
    config.levelUnlockCrossPromotion = unlockLevel;
    CachePvp::SetSCClientConfig(config);
    std::vector<std::string> lines;
    Log::SetObserver([&](Log::Level, std::string_view line) {
      if (line.starts_with(" ****") || line.starts_with("Prepare")) lines.emplace_back(line);
    });
    Spawn("extends: app/cross_promotion");
    Step();
    Log::SetObserver(nullptr);
    EXPECT_EQ(lines, expected) << unlockLevel;
    EXPECT_EQ(Storage::Values().GetInt("IsInstallCrossPromotion"), 0);
  }
}

TEST_F(ReachTest, RemindersTakeTurnsAndAStartCancelsThem) {
  FakeNotifications& device = services::Notifications::Install<FakeNotifications>();
  // The device and the saved turn outlive each manager, with no restart between rounds. From the
  // second round on, the empty list after the start therefore shows that the last round's three
  // reminders were cancelled. The fourth round returns to text 1 after text 3.
  for (const int variant : {1, 2, 3, 1}) {
    const Ref<Object> manager = Spawn("NotificationsEasyMobileManager: {}");
    Step();
    EXPECT_TRUE(device.pending.empty());
    manager->GetComponent<Component>()->OnApplicationQuit();
    const auto reminder = [&](int days) {
      return std::pair(days, Localize(fmt::format("MESS_{}DAY_{}", days, variant)));
    };
    EXPECT_THAT(device.pending, ElementsAre(reminder(1), reminder(3), reminder(7)));
    manager->Destroy();
    Step();
  }
}

// A device that never started its reminders schedules none, and the log says so at each request; the texts
// take their turns all the same, and a turn out of range starts again from the first.
TEST_F(ReachTest, RemindersAskTheDeviceFirstAndTheLogTellsWhatItSaid) {
  // Whether the device started, the stored turn, the turn stored after quitting, and the answer
  // logged. Turn 1 moves on to 2; 7 shows text 1 and stores 1; 3 wraps to 1 even though nothing is
  // scheduled.
  const std::tuple<bool, int, int, std::string> cases[] = {
      {true, 1, 2, "True"}, {true, 7, 1, "True"}, {false, 3, 1, "False"}};
  for (const auto& [isStarted, stored, next, answer] : cases) {
    FakeNotifications& device = services::Notifications::Install<FakeNotifications>();
    device.isStarted = isStarted;
    AntiCheat::SetInt("Notifi_User_3_Day_Offline", stored);
    std::vector<std::string> lines;
    Log::SetObserver([&](Log::Level, std::string_view line) {
      if (line.starts_with("isInit")) lines.emplace_back(line);
    });
    const Ref<Object> manager = Spawn("NotificationsEasyMobileManager: {}");
    Step();
    manager->GetComponent<Component>()->OnApplicationQuit();
    Log::SetObserver(nullptr);
    // Four lines in every case: a no from the device does not cut the later requests short.
    EXPECT_EQ(lines, std::vector<std::string>(4, "isInit Notifications.IsInitialized: " + answer));
    EXPECT_EQ(AntiCheat::GetInt("Notifi_User_3_Day_Offline", 1), next) << stored;
    if (isStarted) {
      const int variant = stored == 7 ? 1 : stored;
      // Reminders are scheduled in the order of 1, 3 and 7 days, so index 1 is the three day one,
      // the only one whose turn this test sets.
      EXPECT_EQ(device.pending.at(1), std::pair(3, Localize(fmt::format("MESS_3DAY_{}", variant))));
    } else {
      EXPECT_TRUE(device.pending.empty());
    }
    manager->Destroy();
    Step();
  }
}

TEST_F(ReachTest, ATimeWindowHoldsItsStartButNotItsEnd) {
  Calendar::Set(DateTime(2031, 3, 1));
  const auto timerOf = [this](const std::string& fields) {
    return Spawn("DurationCountdownTimer: {year: 2031, " + fields + "}")
        ->GetComponent<DurationCountdownTimer>();
  };
  const auto timer = timerOf("month: 3, day: 1, duration: 1.5");
  EXPECT_TRUE(timer->IsCountdown());
  EXPECT_EQ(timer->CountdownTime().TotalHours(), 1.5);
  // 2031 is no leap year, so 24 hours from 28 February end exactly at the present midnight, which
  // is already outside the window.
  EXPECT_FALSE(timerOf("month: 2, day: 28, duration: 24")->IsCountdown());
  // This date does not exist and gives no window at all. Read as 28 February or 1 March, its 48
  // hours would still be running now.
  EXPECT_FALSE(timerOf("month: 2, day: 29, duration: 48")->IsCountdown());
  // The clock goes to 02:00, past the window's end at 01:30, and the frames stepped next let the
  // timer notice it.
  Calendar::Move(TimeSpan::FromHours(2));
  StepSeconds(1.1f);
  EXPECT_FALSE(timer->IsCountdown());
}

}  // namespace
}  // namespace korvane
