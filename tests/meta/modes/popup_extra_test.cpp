#include "meta/modes/popup_extra.h"

#include "app/popups/popup_manager.h"
#include "core/save/vell_cache_game.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "meta/extra_modes/popup_main_extra.h"
#include "online/cache_pvp.h"
#include "online/session/net_manager.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

class ModesHubTest : public support::EngineTest {
 protected:
  void SetUp() override {
    Restart({.serverUrl = "http://127.0.0.1:1", .offline = false});
    LoadScene("SelectLevel");
    hub = Spawn("extends: modes/hub");
  }

  static void Receive(std::string_view event, const std::string& fields) {
    NetManager::Receive(event, ParseYaml(fields, "answer"));
  }

  float HeightOf(std::string_view entry) const {
    for (const Ref<Object>& child : hub->GetComponentInChildren<ScrollView>()->Content()->Children()) {
      if (child->name == entry) return child->LocalPosition2D().y;
    }
    return 0;
  }

  Ref<Object> hub;
};

// The extra modes' screen writes the day's aircraft as it opens, and the drones' mode as they are chosen, to
// the debug log as error lines.
TEST_F(ModesHubTest, TheExtraModesScreenTellsTheDebugLogOfTheDaysAircraftAndTheDronesMode) {
  std::vector<std::string> expected;
  for (const int aircraft : VellCacheGame::GetListAircraftCanUse())
    expected.push_back(fmt::format("---------- : {}", aircraft));
  expected.emplace_back("Survive");
  std::vector<std::string> errors;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
  PopupManager::ShowModeExtraPopup(false);
  PopupManager::Find(PopupManager::POPUP_MODE_EXTRA)->GetComponent<PopupMainExtra>()->ButtonModeDrone();
  Log::SetObserver(nullptr);
  EXPECT_EQ(errors, expected);
  EXPECT_EQ(expected.size(), 5u) << "four aircraft a day";
}

TEST_F(ModesHubTest, RunningTournamentsMoveUpBehindTheFirstEntry) {
  Receive("coop_pvp_tournament_info", "info: {state: 1}");
  EXPECT_EQ(HeightOf("B_PvP"), -300);
  EXPECT_EQ(HeightOf("B_2vs2"), -550);
  Receive("mega_tournament", "tournament: {startTimeRemain: 0}");
  Receive("coop_pvp_tournament_info", "info: {state: 0}");
  EXPECT_EQ(HeightOf("B_Tournament"), -550);
  EXPECT_EQ(HeightOf("B_Endless"), -800);
}

// The record of a profile that comes while the screen is open, as a login's, is the one that it shows: it
// kept the record of its opening.
TEST_F(ModesHubTest, TheWinRateIsThatOfTheProfileThatComesWhileTheScreenIsOpen) {
  Receive("update_player", "{player: {code: '500', win: 3, lose: 1}}");
  const std::string shown(hub->FindDescendant("lWinrate")->GetComponent<Label>()->Text());
  EXPECT_NE(shown.find("75.00%"), std::string::npos) << shown;
}

// The player's place on the duel board reads grouped, as every count does, in either language: it read
// "Rank: 1234567".
TEST_F(ModesHubTest, TheRankReadsGroupedInEitherLanguage) {
  const std::vector<std::tuple<std::string, int, std::string>> cases = {
      {"English", 7, "Rank: 7"},
      {"English", 1'234'567, "Rank: 1.234.567"},
      {"Spanish", INT32_MAX, "Rango: 2.147.483.647"},
  };
  for (const auto& [language, ranking, shown] : cases) {
    ASSERT_TRUE(Localization::SetLanguage(language));
    CachePvp::SetRanking(ranking);
    Receive("update_player", "{player: {code: '500'}}");
    const Ref<Label> rank = hub->FindDescendant("lRank")->GetComponent<Label>();
    EXPECT_EQ(rank->PlainText(), shown) << language;
    EXPECT_FALSE(rank->Layout().cutShort) << language << " " << ranking;
  }
  Localization::SetLanguage("English");
}

// Beyond a day the hours of the last day stay: 1d 23:59 is no "1 day".
TEST_F(ModesHubTest, ACountdownTurnsToDaysBeyondOneDay) {
  for (const auto& [seconds, text] : {std::pair(3599, "00:59"),
                                      {86400, "24:00"},
                                      {86401, "1 day 00:00"},
                                      {86400 + 23 * 3600 + 59 * 60, "1 day 23:59"},
                                      {172800, "2 days 00:00"}})
    EXPECT_EQ(PopupExtra::CountdownText(seconds), text);
}

TEST_F(ModesHubTest, ANewServerDayForgivesTheFailedConnections) {
  CachePvp::SetDateTimeStartCountDown("01-01-1970");
  CachePvp::SetNumberCantConnect(4);
  for (const auto& [time, count] : {std::pair("1000", 4), {"90000000", 0}}) {
    Receive("coop_pvp_tournament_info", std::string("{info: {state: 1}, timeServer: ") + time + "}");
    hub->GetComponent<PopupExtra>()->OnClickBtn2VS2();
    EXPECT_EQ(CachePvp::numberCantConnect(), count);
  }
}

}  // namespace
}  // namespace korvane
