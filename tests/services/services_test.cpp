/*
 * Drives adverts, the store, the installation's id and the remote settings through their shared
 * instances, with the presenter callbacks standing in for the player. Results are mostly read
 * after Step or StepSeconds, since answers may come later than the call that asks for them.
 * Calendar::Move carries subscriptions past their end. Restarting on a chosen data folder
 * separates what is kept on disk from what lives only in memory.
 */
#include "engine/storage/storage.h"
#include "engine/text/localization.h"
#include "engine/time/calendar.h"
#include "services/adverts.h"
#include "services/platform.h"
#include "services/remote_settings.h"
#include "services/store.h"
#include "support/temporary_folder.h"
#include "tests/support/engine_test.h"

namespace services {
namespace {

using ServicesTest = support::EngineTest;

TEST_F(ServicesTest, AVideoRewardsBeforeItClosesAndOnlyIfWatched) {
  using enum AdvertEvent;
  Adverts& adverts = Adverts::Get();
  std::vector<AdvertEvent> events;
  Adverts::Close close;
  adverts.Start("key");
  adverts.listener = [&](AdvertKind, AdvertEvent event) { events.push_back(event); };
  EXPECT_FALSE(adverts.IsReady(AdvertKind::RewardedVideo));
  // Keeps the callback instead of calling it, so that the loop decides how each video ends.
  adverts.presenter = [&](AdvertKind, Adverts::Close closeCard) { close = closeCard; };

  for (const bool isWatched : {true, false}) {
    adverts.Show(AdvertKind::RewardedVideo);
    close(isWatched);
    // A second close of the same video must add nothing. After the unwatched one it would
    // otherwise grant a reward, and the list below has seven events: four for the first video,
    // three for the second.
    close(true);
  }
  Step();
  EXPECT_EQ(events, std::vector({Opened, Started, Rewarded, Closed, Opened, Started, Closed}));
}

TEST_F(ServicesTest, APurchaseNeedsThePlayersConfirmationAndEndsInOneAnswer) {
  Store& store = Store::Get();
  store.Start({{.id = "club", .price = 1.99, .isSubscription = true}});
  // Written as the language writes numbers, which the checks of texts do not read in a store's own text.
  for (const auto& [language, price] : {std::pair{"English", "$1.99"}, std::pair{"Spanish", "$1,99"}}) {
    ASSERT_TRUE(engine::Localization::SetLanguage(language));
    EXPECT_EQ(store.Find("club")->priceText, price);
  }
  // The error texts compared below are the English ones.
  ASSERT_TRUE(engine::Localization::SetLanguage("English"));
  struct Case {
    bool isConfirmed;
    bool fails;
    std::string error;
  };
  // The paid case comes last: its purchase stays unfinished and its subscription active, which
  // would break the zero count and the false expected of the other two.
  for (const Case& test : {Case{false, false, "Cancelled"}, Case{true, true, "The payment was declined"},
                           Case{true, false, ""}}) {
    std::vector<std::string> answers;
    store.listener = [&](const Purchase&, const std::string& error) { answers.push_back(error); };
    store.presenter = [&](const Product&, Store::Answer answer) { answer(test.isConfirmed); };
    store.next.fails = test.fails;
    store.Buy({.productId = "club"});
    StepSeconds(2);
    EXPECT_EQ(answers, std::vector({test.error}));
    EXPECT_EQ(store.Unfinished().size(), test.error.empty() ? 1u : 0u);
    EXPECT_EQ(store.IsSubscribed("club"), test.error.empty());
  }
  // Eight days outlast the subscription, which runs for seven.
  engine::Calendar::Move(engine::TimeSpan::FromDays(8));
  EXPECT_FALSE(store.IsSubscribed("club"));
}

// A subscription ends at the same instant whatever the device's zone: summer time's hour, or a journey across
// zones, neither ends it sooner nor makes it longer. An end kept in the older form, the device's time alone,
// reads as it stands.
TEST_F(ServicesTest, ASubscriptionEndsAtTheSameInstantAcrossZones) {
  using engine::Calendar;
  using engine::TimeSpan;
  Store& store = Store::Get();
  store.Start({{.id = "club", .price = 1.99, .isSubscription = true}});
  store.presenter = [](const Product&, Store::Answer answer) { answer(true); };
  store.Buy({.productId = "club"});
  StepSeconds(2);
  ASSERT_TRUE(store.IsSubscribed("club"));
  // Moves the local time and the offset from UTC by the same amount, so the instant itself does
  // not change, then puts both back so that each probe starts from the same state.
  const auto subscribedInZoneMoved = [&](double hours) {
    const TimeSpan moved = TimeSpan::FromHours(hours);
    Calendar::Set(Calendar::Now() + moved);
    Calendar::SetUtcOffset(Calendar::UtcOffset() + moved);
    const bool subscribed = store.IsSubscribed("club");
    Calendar::Set(Calendar::Now() - moved);
    Calendar::SetUtcOffset(Calendar::UtcOffset() - moved);
    return subscribed;
  };
  // Half an hour is left. An end compared by local time alone would already look half an hour past
  // with the zone moved by one hour.
  Calendar::Move(TimeSpan::FromDays(7) - TimeSpan::FromMinutes(30));
  for (const double hours : {1.0, 9.5, -1.0})
    EXPECT_TRUE(subscribedInZoneMoved(hours)) << "half an hour before its end, the zone moved " << hours;
  // Now the end is half an hour gone, and a zone moved back by one hour would make local time look
  // half an hour short of it.
  Calendar::Move(TimeSpan::FromHours(1));
  for (const double hours : {-1.0, -9.5, 1.0})
    EXPECT_FALSE(subscribedInZoneMoved(hours)) << "half an hour after its end, the zone moved " << hours;
  // Replaces the stored end with a time that carries no offset, one hour ahead. The store must
  // take it up without a restart, and two hours later it has passed.
  engine::Storage::Files().Write("subscription-club", Calendar::Now().AddHours(1).Format());
  EXPECT_TRUE(store.IsSubscribed("club"));
  Calendar::Move(TimeSpan::FromHours(2));
  EXPECT_FALSE(store.IsSubscribed("club"));
}

// A purchase paid and held back is not handed out twice: it is unfinished only once it has been told, or
// after a restart, and stays so until the game finishes it.
TEST_F(ServicesTest, APaidPurchaseOutlivesARestartUntilItIsFinished) {
  const support::TemporaryFolder folder;
  Restart({.dataFolder = folder.Path()});
  // Buys with the answer held for 30 seconds and looks after 2, when the purchase is paid but not
  // yet told, so the count must still be the one from before. The store is fetched and started
  // anew here because each call follows a restart.
  const auto buyHeld = [&](size_t unfinishedBefore) {
    Store& store = Store::Get();
    store.Start({{.id = "gold", .price = 0.99}});
    store.presenter = [](const Product&, Store::Answer answer) { answer(true); };
    store.next.holdSeconds = 30;
    store.Buy({.productId = "gold", .payload = "note"});
    StepSeconds(2);
    EXPECT_EQ(store.Unfinished().size(), unfinishedBefore);
  };
  buyHeld(0);
  Restart({.dataFolder = folder.Path()});
  std::vector<Purchase> unfinished = Store::Get().Unfinished();
  ASSERT_EQ(unfinished.size(), 1u);
  EXPECT_EQ(unfinished[0].payload, "note");

  // The one unfinished purchase is the first; the second is still held, so finishing the first
  // leaves the list empty.
  buyHeld(1);
  Store::Get().Finish(unfinished[0].orderId);
  EXPECT_TRUE(Store::Get().Unfinished().empty());
  // With the 2 seconds already stepped, this passes the 30 of the hold, and the second purchase is
  // told and joins the list.
  StepSeconds(30);
  unfinished = Store::Get().Unfinished();
  ASSERT_EQ(unfinished.size(), 1u);
  Restart();
}

TEST_F(ServicesTest, EachInstallationKeepsAnIdOfItsOwn) {
  // Restarts before and after asking, so two equal ids can only come from what the folder keeps.
  const auto idOf = [&](const support::TemporaryFolder& folder) {
    Restart({.dataFolder = folder.Path()});
    std::string id;
    Platform::Get().RequestAdvertisingId([&](const std::string& answer) { id = answer; });
    Step();
    Restart();
    return id;
  };
  const support::TemporaryFolder first;
  const support::TemporaryFolder second;
  EXPECT_EQ(idOf(first), idOf(first));
  EXPECT_NE(idOf(first), idOf(second));
}

TEST_F(ServicesTest, AnUnusableInstallationIdIsSetAsideAndReplaced) {
  const support::TemporaryFolder folder;
  // Too long, a space inside, and nothing but a line break: three forms that must not be used as
  // an id.
  for (const std::string& stored : {std::string(600, 'a'), std::string("two words"), std::string("\n")}) {
    Restart({.dataFolder = folder.Path()});
    engine::Storage::Files().Write("installation-id", stored);
    std::string id;
    Platform::Get().RequestAdvertisingId([&](const std::string& answer) { id = answer; });
    Step();
    EXPECT_TRUE(IsUsableDeviceId(id)) << id.size();
    EXPECT_EQ(engine::Storage::Files().Read("installation-id"), id);
    if (stored != "\n") EXPECT_EQ(engine::Storage::Files().Read("installation-id.unusable"), stored);
  }
  Restart({.dataFolder = folder.Path()});
  // Space around an id is trimmed and the id kept, unlike the space inside "two words" above.
  engine::Storage::Files().Write("installation-id", " kept-as-it-is\n");
  std::string id;
  Platform::Get().RequestAdvertisingId([&](const std::string& answer) { id = answer; });
  Step();
  EXPECT_EQ(id, "kept-as-it-is");
  Restart();
}

TEST_F(ServicesTest, RemoteSettingsFallBackToTheDefault) {
  engine::Storage::Files().Write("remote_settings.json", R"({"rate":2.5,"word":"x"})");
  EXPECT_EQ(RemoteSettings::Get().GetFloat("rate", 1), 2.5f);
  // The stored "x" is no number, so the caller's default of 7 comes back.
  EXPECT_EQ(RemoteSettings::Get().GetInt("word", 7), 7);
}

}  // namespace
}  // namespace services
