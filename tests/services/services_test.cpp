#include "engine/storage/storage.h"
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
  adverts.presenter = [&](AdvertKind, Adverts::Close closeCard) { close = closeCard; };

  for (const bool isWatched : {true, false}) {
    adverts.Show(AdvertKind::RewardedVideo);
    close(isWatched);
    close(true);
  }
  Step();
  EXPECT_EQ(events, std::vector({Opened, Started, Rewarded, Closed, Opened, Started, Closed}));
}

TEST_F(ServicesTest, APurchaseNeedsThePlayersConfirmation) {
  Store& store = Store::Get();
  store.Start({{.id = "club", .price = 1.99, .isSubscription = true}});
  EXPECT_EQ(store.Find("club")->priceText, "$1.99");
  for (const bool isConfirmed : {false, true}) {
    std::optional<bool> isBought;
    store.presenter = [&](const Product&, Store::Answer answer) { answer(isConfirmed); };
    store.Buy("club", [&](const std::string& error) { isBought = error.empty(); });
    Step();
    EXPECT_EQ(isBought, isConfirmed);
    EXPECT_EQ(store.IsSubscribed("club"), isConfirmed);
  }
  engine::Calendar::Move(engine::TimeSpan::FromDays(8));
  EXPECT_FALSE(store.IsSubscribed("club"));
}

TEST_F(ServicesTest, EachInstallationKeepsAnIdOfItsOwn) {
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
  EXPECT_EQ(RemoteSettings::Get().GetInt("word", 7), 7);
}

}  // namespace
}  // namespace services
