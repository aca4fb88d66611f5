// A claim's answer pays what it names as it arrives, with the screen that asked gone, and a repeat of it
// (the same claim asked again after its answer was lost) pays nothing more.
#include <gmock/gmock.h>

#include "app/popups/popup_manager.h"
#include "core/save/cache_game.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/clan_war_messages.h"
#include "online/protocol/season_claim_messages.h"
#include "online/protocol/shop_messages.h"
#include "online/protocol/tournament_messages.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

class ClaimedRewardsTest : public support::EngineTest {
 public:
  ClaimedRewardsTest() {
    LoadScene("Home");
    StepSeconds(1);
    NetManager::Instance().onRequest = [this](const CSMessage& request) {
      if (const Value* id = request.fields.Find("purchaseId")) ids.push_back(id->AsText());
    };
    NetManager::Instance().UseTestPeer();
    Online::Edit().account.isConnectServer = true;
  }

  // Sent from a screen that closes at once; the answer comes after, twice under the request's id.
  template <class Request>
  void Claim(const Request& request, std::string_view event, std::string_view answer) {
    const Ref<Object> screen = Spawn("{}");
    Online::Act(screen, request, {});
    screen->Destroy();
    Step();
    ASSERT_FALSE(ids.empty()) << event << " carries no id";
    Value fields = ParseJson(answer).value();
    fields.Set("purchaseId", ids.back());
    NetManager::Receive(event, fields);
    Step();
    paid = {CacheGame::GetTotalCoin(), CacheGame::GetTotalGem()};
    shown = PopupManager::IsClaimPopupActive();
    NetManager::Receive(event, fields);
    Step();
  }

  std::vector<std::string> ids;
  std::pair<int, int> paid;
  bool shown = false;
};

TEST_F(ClaimedRewardsTest, EachClaimsAnswerPaysWhatItNamesOnceWithoutItsScreen) {
  const struct {
    std::function<void(ClaimedRewardsTest&)> claim;
    int gold;
    int gems;
  } claims[] = {
      {[](auto& test) {
         test.Claim(CSGiftcode{.giftcode = "SPRING2030"}, "giftcode",
                    R"({"action": "check", "data": {"code": "SPRING2030", "items": [{"id": 1, "value": 700},
                        {"id": 2, "value": 50}, {"id": 2, "value": 5}, {"id": 1, "value": 9}]}})");
       },
       700, 55},
      {[](auto& test) {
         test.Claim(CSMegaTournamentClaim{.key = 1}, "mega_tournament_claim",
                    R"({"key": 1, "bonus": false, "item": {"key": 1, "value": 500}})");
       },
       500, 0},
      {[](auto& test) {
         test.Claim(CSPvPSessionRewardedClaim{}, "pvp_session_rewarded_claim",
                    R"({"gold": 5000, "gem": 10, "card": 5})");
       },
       5000, 10},
      {[](auto& test) {
         test.Claim(CSCoopPvPSeasonRewardedClaim{}, "coop_pvp_season_rewarded_claim",
                    R"({"items": [{"itemIndex": 1, "volume": 5000}, {"itemIndex": 2, "volume": 20}]})");
       },
       5000, 20},
      {[](auto& test) {
         test.Claim(
             CSTournamentClaim{.reward = true}, "clan_tournament_claim",
             R"({"reward": true, "chest": {"glory": 100, "gold": 3000, "gem": 20, "universalCard": 5}})");
       },
       3000, 20},
      {[](auto& test) {
         test.Claim(CSClanWarClaimWeekReward{}, "clan_war_claim_week_reward",
                    R"({"rankBattleReward": {"gold": 15000, "gem": 30, "medal": 60},
                        "contributionReward": {"fromRank": 1, "toRank": 3, "gem": 10}})");
       },
       15000, 40},
      {[](auto& test) {
         test.Claim(CSClanWarClaimSeasonReward{}, "clan_war_claim_season_reward",
                    R"({"seasonReward": {"gold": 19000, "gem": 55, "goldChest": 0, "diamondChest": 0}})");
       },
       19000, 55},
  };
  for (const auto& claim : claims) {
    const std::pair<int, int> before = {CacheGame::GetTotalCoin(), CacheGame::GetTotalGem()};
    claim.claim(*this);
    const std::pair<int, int> expected = {before.first + claim.gold, before.second + claim.gems};
    EXPECT_EQ(paid, expected) << ids.size();
    EXPECT_EQ(std::pair(CacheGame::GetTotalCoin(), CacheGame::GetTotalGem()), expected) << ids.size();
    EXPECT_TRUE(shown) << ids.size();
    PopupManager::HideClaimPopup();
    Step();
  }
}

}  // namespace
}  // namespace korvane
