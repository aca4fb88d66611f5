// The rules that the 2v2 screens share: the stakes' rank, the win rate, the season's countdown and the
// places and bars of the team result.
#include "social/coop/coop_texts.h"

#include "engine/render/sprite_catalog.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "meta/rewards/element_item_info.h"
#include "online/cache_pvp.h"
#include "online/protocol/coop_messages.h"
#include "online/state/online_state.h"
#include "online/state/player.h"
#include "social/pvp/win_lose_pvp.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using CoopTextsTest = support::EngineTest;

TEST_F(CoopTextsTest, ALeagueThatTheTableLacksChoosesTheFirstStakes) {
  Online::Edit().account.league.code = "GOLD";
  EXPECT_EQ(CoopStakeRank(), 3);
  Online::Edit().account.league.code = "MYTHIC";
  EXPECT_EQ(CoopStakeRank(), 1);
  Online::Edit().account.league.code = "";
  EXPECT_EQ(CoopStakeRank(), 1);
}

// The season's chests pay cards for any wing, which the screens showed as the Wing of Grace's own.
TEST_F(CoopTextsTest, TheSeasonsChestsShowTheWingCardsThatTheyPay) {
  const auto picture = [](const Ref<Object>& icon) {
    const SpriteInfo* sprite = SpriteCatalog::Find(icon->GetComponent<Image>()->Sprite());
    return sprite ? sprite->name : "";
  };
  const SpriteInfo* paid = SpriteCatalog::Find(ItemIconName("WingGeneralCard"));
  ASSERT_TRUE(paid);
  const Ref<Object> home = Spawn("{extends: popups/pvp_2v2, active: false}");
  EXPECT_EQ(picture(home->FindDescendant("listSpriteReward")->Find("Wing")), paid->name);
  const Ref<Object> chests = Spawn("{extends: popups/rank_reward_2v2, active: false}");
  for (const Ref<Object>& icon : chests->FindDescendant("Icons")->Find("Wing")->Children())
    EXPECT_EQ(picture(icon), paid->name) << icon->name;
}

TEST_F(CoopTextsTest, TheWinRateAndTheCountdown) {
  EXPECT_EQ(CoopWinRate({.win = 0, .lose = 4}), "0.00%");
  EXPECT_EQ(CoopWinRate({.win = 3, .lose = 1}), "75.00%");
  // The 2v2 home rounds as the lists' rates do, where it read 3.12% beside a list's 3.13%.
  Pvp::Player listed;
  listed.pvP2vs2SeasonData = Pvp::PvP2vs2SeasonData{.win = 1, .lose = 31};
  EXPECT_EQ(CoopWinRate(*listed.pvP2vs2SeasonData), listed.GetWinrateText2v2());
  EXPECT_EQ(listed.GetWinrateText2v2(), "3.13%");
  // The hours are not wrapped at a day, and a thousand of them are grouped as any count is.
  const auto endsIn = [](std::string_view time) { return Localize("end_in", {{"time", time}}); };
  EXPECT_EQ(CoopCountdownText(false, 25 * 3600 + 61), endsIn("[be3439]25:01:01[-]"));
  EXPECT_EQ(CoopCountdownText(false, 1234 * 3600 + 5), endsIn("[be3439]1.234:00:05[-]"));
  EXPECT_NE(CoopCountdownText(true, 0).find("[be3439]00:00:00[-]"), std::string::npos);
}

TEST_F(CoopTextsTest, TheRowOfATeamShotDownOrGoneSaysSoAndTheScoresAreSaidOnce) {
  using Team = CoopPvPTeamData;
  const Team byScore{.reason = Team::REASON_SCORE};
  const Team shotDown{.reason = Team::REASON_SHOT_DOWN};
  const Team gone{.reason = Team::REASON_LEFT};
  EXPECT_EQ(CoopEndReason(shotDown, byScore, 1), "coop_reason_shot_down");
  EXPECT_EQ(CoopEndReason(gone, byScore, 1), "coop_reason_left");
  EXPECT_EQ(CoopEndReason(byScore, shotDown, 0), "");
  EXPECT_EQ(CoopEndReason(byScore, byScore, 0), "coop_reason_score");
  EXPECT_EQ(CoopEndReason(byScore, byScore, 1), "");
}

TEST_F(CoopTextsTest, AMatchThatEndedEarlyShowsTheTimeItRan) {
  EXPECT_EQ(PlayedTimeText(90, -1), "01:30");  // none has ended yet
  EXPECT_EQ(PlayedTimeText(90, 18), "00:18");
  // A time beyond the clock, as a stale one of a longer match, shows the clock.
  EXPECT_EQ(PlayedTimeText(90, 200), "01:30");
}

TEST_F(CoopTextsTest, TiesShareTheLowerPlaceAndEqualScoresGiveTheLowestBar) {
  const std::vector<int> scores = {500, 300, 300, 100};
  EXPECT_EQ(CoopPlace(scores, 500), 1);
  EXPECT_EQ(CoopPlace(scores, 300), 3);
  EXPECT_EQ(CoopPlace(scores, 100), 4);
  EXPECT_EQ(CoopBarWidth(scores, 500), 474);
  EXPECT_EQ(CoopBarWidth(scores, 300), 332);
  EXPECT_EQ(CoopBarWidth(scores, 100), 190);
  const std::vector<int> even = {250, 250, 250, 250};
  EXPECT_EQ(CoopBarWidth(even, 250), 190);
  EXPECT_EQ(CoopPlace(even, 250), 4);
}

}  // namespace
}  // namespace korvane
