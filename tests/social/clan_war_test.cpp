// The clan war's screens: their tables, the run result's score, and the season reward's draws.
#include "engine/text/markup.h"
#include "online/clan_war/clan_war_tables.h"
#include "online/protocol/clan_messages.h"
#include "social/clan_war/content_war.h"
#include "social/clan_war/intro.h"
#include "social/clan_war/popup_clan_war_result.h"
#include "social/clan_war/popup_complete_clan_war.h"
#include "social/clan_war/popup_rule_clan_war.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using ClanWarScreensTest = support::EngineTest;

TEST_F(ClanWarScreensTest, TheLeaguesPayTheirSeasonRewardsAndLightTheirStars) {
  const struct {
    std::string_view code, tier;
    int gold, gem, chests;
    std::string_view chest;
  } cases[] = {
      {"BRONZE", "I", 17500, 50, 1, "item_goldchest"},
      {"SILVER", "III", 27000, 80, 6, "item_goldchest"},
      {"GOLD", "I", 30500, 95, 5, "item_diamonchest"},
      {"LEGEND", "II", 41500, 130, 9, "item_diamonchest"},
      {"LEGEND", "III", 45000, 140, 10, "item_diamonchest"},
  };
  for (const auto& c : cases) {
    const auto preview = ClanWarTables::SeasonPreview(c.code, c.tier);
    // An unknown pair gives an empty result, so the test has to stop here before the next line
    // reads through it.
    ASSERT_TRUE(preview) << c.code << c.tier;
    EXPECT_EQ(std::tie(preview->gold, preview->gem, preview->chests), std::tie(c.gold, c.gem, c.chests));
    EXPECT_EQ(ClanWarTables::SeasonChestSprite(c.code), c.chest);
  }
  // A known league with an unknown tier is as empty as an unknown league with a known tier.
  EXPECT_FALSE(ClanWarTables::SeasonPreview("GOLD", "IV"));
  EXPECT_FALSE(ClanWarTables::SeasonPreview("WOOD", "I"));
  EXPECT_EQ(ClanWarTables::RankSprite("SILVER"), "ClanWar_Rank_Sliver_0");
  EXPECT_EQ(ClanWarTables::RankSprite("WOOD"), "");
  EXPECT_EQ(ClanWarTables::TierStars("I"), (std::array{false, true, false}));
  EXPECT_EQ(ClanWarTables::TierStars("II"), (std::array{true, false, true}));
  EXPECT_EQ(ClanWarTables::TierStars("IV"), (std::array{false, false, false}));
  // An unknown rune still gets a button sprite, the purple one, but no item sprite.
  EXPECT_EQ(ClanWarTables::RuneButtonSprite("nothing"), "ClanWar_Prepaire_Rune_Purple");
  EXPECT_EQ(ClanWarTables::RuneItemSprite("nothing"), "");
  // A whole day reads as 24 hours rather than wrapping to 00:00.
  EXPECT_EQ(ClanWarTables::HoursMinutes(86400), "24:00");
  // The league's name is the game's text, which the checks of texts read; the tier and an unknown code the
  // server's, shown as they came.
  EXPECT_EQ(OwnText(ClanWarTables::LeagueTitle("SILVER", "II")), "SILVER |");
  // The brackets of the server's tier have to survive the stripping as plain characters.
  EXPECT_EQ(StripMarkup(ClanWarTables::LeagueTitle("WOOD", "[I]")), "WOOD [I]");
}

TEST_F(ClanWarScreensTest, TheDimensionRuneSplitsTheScoreTenToOneWithoutOverflowing) {
  // Both parts are grouped, as the score without the rune is.
  EXPECT_EQ(PopupCompleteClanWar::ScoreText(1100, true), "1.000[55ff00]+100[-]");
  // Ten elevenths of 1000 is 909.09, shown as 909; the rune's part is 91, so that the two still
  // add up to 1000.
  EXPECT_EQ(PopupCompleteClanWar::ScoreText(1000, true), "909[55ff00]+91[-]");
  EXPECT_EQ(PopupCompleteClanWar::ScoreText(1100, false), "1.100");
  // Past 214,748,364 the product no longer fits 32 bits.
  const std::string large = PopupCompleteClanWar::ScoreText(300000000, true);
  // The exact share is 272,727,272.7; the text expected matches it as a 32-bit float, which moves
  // in steps of 32 at this size, and both parts still add up to 300,000,000.
  EXPECT_EQ(large, "272.727.264[55ff00]+27.272.736[-]");
}

TEST_F(ClanWarScreensTest, ASeasonRewardDrawsOneBoxForEachChestOfItsKind) {
  const auto gold = IntroSeasonReward::SeasonRewardItems(100, 5, 2, 3);
  // Gold, gems and two boxes: the fourth argument's 3 adds nothing while the third is above zero.
  ASSERT_EQ(gold.size(), 4);
  EXPECT_EQ(gold[0], (ItemVolumeKorvaneMail{1, 100}));
  EXPECT_EQ(gold[1], (ItemVolumeKorvaneMail{2, 5}));
  // With the third argument at zero the fourth counts: two fixed items and three boxes.
  EXPECT_EQ(IntroSeasonReward::SeasonRewardItems(100, 5, 0, 3).size(), 5);
  EXPECT_EQ(IntroSeasonReward::SeasonRewardItems(100, 5, 0, 0).size(), 2);
}

TEST_F(ClanWarScreensTest, AWeekRewardPaysOnlyWhatTheAnswerCarries) {
  SCMyClan answer;
  const auto itemsOf = [](const SCMyClan& answer) {
    return PopupClanWarResult::WeekRewardItems(answer.rankBattleReward, answer.contributionReward);
  };
  EXPECT_TRUE(itemsOf(answer).empty());
  answer.contributionReward = ContributionReward{.fromRank = 4, .toRank = 10, .gold = 5000};
  // The gems were not set, and no entry of zero is listed for them.
  EXPECT_EQ(itemsOf(answer), (std::vector<ItemVolumeKorvaneMail>{{1, 5000}}));
  answer.rankBattleReward = RankBattleReward{.gold = 15000, .medal = 60, .gem = 30};
  answer.contributionReward->gem = 50;
  // The rank battle's items come first. Equal IDs stay apart, as the two entries of 2 show, and
  // the contribution's 5000 gold is neither listed nor added to the 15000.
  EXPECT_EQ(itemsOf(answer), (std::vector<ItemVolumeKorvaneMail>{{1, 15000}, {2, 30}, {40, 60}, {2, 50}}));
  // The first argument is the total after the change: 100 - (-5) gives the 105 from before it.
  EXPECT_EQ(PopupClanWarResult::TrophyText(100, -5), "105-5");
  EXPECT_EQ(PopupClanWarResult::TrophyText(100, 5), "95+5");
  EXPECT_EQ(PopupClanWarResult::TrophyText(100, 0), "100+0");
}

TEST_F(ClanWarScreensTest, TheRulesColourTheirRunes) {
  // Each colour has its own opening tag, while both end marks become the same [-].
  EXPECT_EQ(PopupRuleClanWar::Coloured("%{purple}a%{end_purple} %{orange}b%{end_orange}"),
            "[b228f9]a[-] [e06216]b[-]");
}

}  // namespace
}  // namespace korvane
