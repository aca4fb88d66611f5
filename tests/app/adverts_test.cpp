/*
 * Checks when rewarded videos pay and when interstitials may appear, by stepping the engine's
 * clock through whole adverts. Videos are judged by the callbacks written to heard or by their log
 * lines, interstitials by whether an AdvertCard is showing.
 */
#include "app/adverts/advert_card.h"
#include "app/adverts/qv_ads_manager.h"
#include "core/save/cache_game.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

class AdvertsTest : public support::EngineTest {
 protected:
  // The callbacks append to heard, so one string shows both what was called and in which order.
  bool Offer() {
    return VideoOffer{.onRewarded = [this] { heard += "reward "; }, .onClosed = [this] { heard += "close "; }}
        .TryShow();
  }

  // Asks twice, since the first call may only load one.
  bool InterstitialComes() {
    for (int i = 0; i < 2; ++i)
      QvAdsManager::Instance()->ShowInterstitialAds(LocationClickInterstitial::Test);
    // Read before the steps, which move time on by 4 seconds; the waits in the tests count those
    // too.
    const bool came = AdvertCard::IsShowing();
    StepSeconds(4);
    return came;
  }

  std::string heard;
};

TEST_F(AdvertsTest, OnlyAVideoWatchedToItsEndPaysAndOnlyItsOwnOffer) {
  ASSERT_TRUE(Offer());
  EXPECT_FALSE(Offer());
  Step();
  // Skipping the video closes the offer without a reward.
  Scenes::FindByType<AdvertCard>()->Skip();
  Step(2);
  EXPECT_EQ(heard, "close ");

  ASSERT_TRUE(Offer());
  StepSeconds(1);
  // The scene changes one second into the second video, which must still pay and close.
  LoadScene("OneMarker");
  StepSeconds(5);
  EXPECT_EQ(heard, "close reward close ");
  EXPECT_EQ(Time::Scale(), 1);
}

// A player's report keeps only error lines: those say which video was asked for, and the debug lines what it
// did.
TEST_F(AdvertsTest, AVideoTellsTheDebugLogWhereItWasAskedForAndWhatItDid) {
  using Line = std::pair<Log::Level, std::string>;
  std::vector<Line> told;
  // The observer holds told by reference, so it has to be removed before the test returns.
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (line.starts_with("====") || line.starts_with("RewardedVideo") || line == "Video_RandomEndgame")
      told.emplace_back(level, line);
  });
  ASSERT_TRUE(VideoOffer{.placement = LocationClickVideo::Video_RandomEndgame}.TryShow());
  StepSeconds(6);
  Log::SetObserver(nullptr);

  using enum Log::Level;
  const std::vector<Line> expected = {
      {Error, "========AdsType.RewardedVideo"}, {Error, "RewardedVideo"},
      {Error, "========locationShowRewarded"},  {Error, "Video_RandomEndgame"},
      {Debug, "RewardedVideoAdOpenedEvent."},   {Debug, "RewardedVideoAdStartedEvent."},
      {Debug, "RewardedVideoAdRewardedEvent."}, {Debug, "RewardedVideoAdClosedEvent."}};
  EXPECT_EQ(told, expected);
}

TEST_F(AdvertsTest, InterstitialsSpareBeginnersPayersAndThoseWhoJustSawAnAdvert) {
  SCClientConfig config;
  config.intertitiRatio = 101;
  CachePvp::SetSCClientConfig(config);
  CacheGame::SetMaxLevel("Normal", 3);
  EXPECT_FALSE(InterstitialComes());
  CacheGame::SetMaxLevel("Normal", 4);
  EXPECT_TRUE(InterstitialComes());
  EXPECT_FALSE(InterstitialComes());
  // The refused try took 4 seconds as well, so the next comes 88 seconds after the last shown one.
  StepSeconds(80);
  EXPECT_TRUE(InterstitialComes());
  // Waiting again leaves the VIP point as the reason for the refusal.
  StepSeconds(80);
  CachePvp::SetMyVipPoint(1);
  EXPECT_FALSE(InterstitialComes());
}

// A video watched while an interstitial's wait runs starts a wait of its own, which the earlier one's end
// does not cut short.
TEST_F(AdvertsTest, AnInterstitialWaitsOutTheLastAdvertsCoolDown) {
  SCClientConfig config;
  config.intertitiRatio = 101;
  CachePvp::SetSCClientConfig(config);
  CacheGame::SetMaxLevel("Normal", 4);
  ASSERT_TRUE(InterstitialComes());
  StepSeconds(40);
  ASSERT_TRUE(Offer());
  // This try comes 90 seconds after the interstitial but 46 after the video was offered, so the
  // video's own wait must refuse it.
  StepSeconds(46);
  EXPECT_FALSE(InterstitialComes());
  // With the 4 seconds of the refused try, the video was offered 90 seconds ago.
  StepSeconds(40);
  EXPECT_TRUE(InterstitialComes());
}

}  // namespace
}  // namespace korvane
