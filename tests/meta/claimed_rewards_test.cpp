// A claim's answer pays what it names as it arrives, with the screen that asked gone, and a repeat of it
// (the same claim asked again after its answer was lost) pays nothing more.
#include <gmock/gmock.h>

#include "app/popups/popup_manager.h"
#include "core/save/cache_game.h"
#include "engine/content/scenes.h"
#include "engine/ui/text_input.h"
#include "online/cache_pvp.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/clan_war_messages.h"
#include "online/protocol/events.h"
#include "online/protocol/random_shop_messages.h"
#include "online/protocol/season_claim_messages.h"
#include "online/protocol/shop_messages.h"
#include "online/protocol/sync_messages.h"
#include "online/protocol/tournament_messages.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

// A claim as the game sends it, what the server answers, and what that pays.
struct ClaimCase {
  CSMessage request;
  std::string_view answer;
  int gold;
  int gems;
};

std::vector<ClaimCase> Claims() {
  return {
      {CSGiftcode{.giftcode = "SPRING2030"}.Encode(),
       R"({"action": "check", "data": {"code": "SPRING2030", "items": [{"id": 1, "value": 700},
           {"id": 2, "value": 50}, {"id": 2, "value": 5}, {"id": 1, "value": 9}]}})",
       700, 55},
      {CSMegaTournamentClaim{.key = 1}.Encode(),
       R"({"key": 1, "bonus": false, "item": {"key": 1, "value": 500}})", 500, 0},
      {CSPvPSessionRewardedClaim{}.Encode(), R"({"gold": 5000, "gem": 10, "card": 5})", 5000, 10},
      {CSCoopPvPSeasonRewardedClaim{}.Encode(),
       R"({"items": [{"itemIndex": 1, "volume": 5000}, {"itemIndex": 2, "volume": 20}]})", 5000, 20},
      {CSTournamentClaim{.reward = true}.Encode(),
       R"({"reward": true, "chest": {"glory": 100, "gold": 3000, "gem": 20, "universalCard": 5}})", 3000, 20},
      {CSClanWarClaimWeekReward{}.Encode(),
       R"({"rankBattleReward": {"gold": 15000, "gem": 30, "medal": 60},
           "contributionReward": {"fromRank": 1, "toRank": 3, "gem": 10}})",
       15000, 40},
      {CSClanWarClaimSeasonReward{}.Encode(),
       R"({"seasonReward": {"gold": 19000, "gem": 55, "goldChest": 0, "diamondChest": 0}})", 19000, 55},
  };
}

class ClaimedRewardsTest : public support::EngineTest {
 public:
  ClaimedRewardsTest() {
    LoadScene("Home");
    StepSeconds(1);
    NetManager::Instance().onRequest = [this](const CSMessage& request) {
      if (request.fields.Find("purchaseId")) sent.push_back(request);
    };
    NetManager::Instance().UseTestPeer();
    Online::Edit().account.isConnectServer = true;
  }

  // Sent from a screen that closes at once; the answer comes after, twice under the request's id.
  void Claim(const ClaimCase& claim) {
    const Ref<Object> screen = Spawn("{}");
    Online::Send(screen, claim.request, claim.request.event, {}, {});
    screen->Destroy();
    Step();
    ASSERT_FALSE(sent.empty()) << claim.request.event << " carries no id";
    AnswerTwice(claim);
  }

  // The server's answer to the claim sent last, under its id, twice.
  void AnswerTwice(const ClaimCase& claim) {
    Value fields = ParseJson(claim.answer).value();
    fields.Set("purchaseId", sent.back().fields["purchaseId"]);
    NetManager::Receive(claim.request.event, fields);
    Step();
    paid = Purse();
    shown = PopupManager::IsClaimPopupActive();
    NetManager::Receive(claim.request.event, fields);
    Step();
  }

  static std::pair<int, int> Purse() { return {CacheGame::GetTotalCoin(), CacheGame::GetTotalGem()}; }

  std::vector<CSMessage> sent;
  std::pair<int, int> paid;
  bool shown = false;
};

TEST_F(ClaimedRewardsTest, EachClaimsAnswerPaysWhatItNamesOnceWithoutItsScreen) {
  for (const ClaimCase& claim : Claims()) {
    SCOPED_TRACE(claim.request.event);
    const std::pair<int, int> before = Purse();
    Claim(claim);
    const std::pair<int, int> expected = {before.first + claim.gold, before.second + claim.gems};
    EXPECT_EQ(paid, expected);
    EXPECT_EQ(Purse(), expected);
    EXPECT_TRUE(shown);
    PopupManager::HideClaimPopup();
    Step();
  }
}

// A claim whose answer was lost, with the device that tapped it or not, is told by the server after the login
// until a saved game names it: the game sends it again under its id, as it was asked, and its answer pays
// once, without a popup. Told again once settled, or of a purchase that is no claim, the game sends nothing.
TEST_F(ClaimedRewardsTest, AClaimThatTheServerTellsOfIsSentAgainAndPaysOnce) {
  const auto tell = [this](const CSMessage& request, const std::string& id) {
    Value fields = request.fields;
    fields.Erase("clientTime");
    fields.Erase("purchaseId");
    const Value claim = Value::Map{{"event", request.event}, {"fields", fields}, {"purchaseId", id}};
    NetManager::Receive(Events::CLAIMS_UNSETTLED, Value::Map{{"claims", Value::List{claim}}});
    Step();
  };
  CachePvp::SetCode("100001");
  int told = 0;
  for (const ClaimCase& claim : Claims()) {
    SCOPED_TRACE(claim.request.event);
    const std::string id = "told-" + std::to_string(++told);
    const std::pair<int, int> before = Purse();
    tell(claim.request, id);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.back().event, claim.request.event);
    EXPECT_EQ(sent.back().fields["purchaseId"].AsText(), id);
    AnswerTwice(claim);
    const std::pair<int, int> expected = {before.first + claim.gold, before.second + claim.gems};
    EXPECT_EQ(Purse(), expected);
    EXPECT_FALSE(shown);
    tell(claim.request, id);
    NetManager::Receive(claim.request.event, [&] {
      Value fields = ParseJson(claim.answer).value();
      fields.Set("purchaseId", id);
      return fields;
    }());
    Step();
    EXPECT_EQ(sent.size(), 1);
    EXPECT_EQ(Purse(), expected);
    sent.clear();
  }
  tell(CSRandomShopReset{}.Encode(), "spends");
  EXPECT_TRUE(sent.empty());
  TakeFaults();
}

// A gift code sent again after the login, whose first answer was lost, pays as it comes, but leaves another
// code that the player has typed since in the gift code popup; the answer to the code typed clears it.
TEST_F(ClaimedRewardsTest, AGiftCodeSentAgainLeavesAnotherCodeTyped) {
  CachePvp::SetCode("100001");
  const Ref<Object> popup = Spawn("extends: popups/giftcode", Scenes::FindByName("UI Root"));
  Step();
  const Ref<TextInput> input = popup->FindDescendant("Input")->GetComponent<TextInput>();
  input->SetText("SUMMER2030");
  const Value told = Value::Map{
      {"event", "giftcode"}, {"fields", Value::Map{{"giftcode", "SPRING2030"}}}, {"purchaseId", "told-1"}};
  NetManager::Receive(Events::CLAIMS_UNSETTLED, Value::Map{{"claims", Value::List{told}}});
  Step();
  const auto answer = [this](std::string_view code, std::string_view id) {
    Value fields = ParseJson(fmt::format(R"({{"action": "check", "data": {{"code": "{}",
        "items": [{{"id": 1, "value": 700}}]}}}})",
                                         code))
                       .value();
    fields.Set("purchaseId", std::string(id));
    NetManager::Receive("giftcode", fields);
    Step();
  };
  const int gold = CacheGame::GetTotalCoin();
  answer("SPRING2030", "told-1");
  EXPECT_EQ(CacheGame::GetTotalCoin(), gold + 700);
  EXPECT_EQ(input->Text(), "SUMMER2030");

  Online::Send(popup, CSGiftcode{.giftcode = "SUMMER2030"}.Encode(), "giftcode", {}, {});
  Step();
  ASSERT_FALSE(sent.empty());
  answer("SUMMER2030", sent.back().fields["purchaseId"].AsText());
  EXPECT_EQ(input->Text(), "");
  popup->Destroy();
}

}  // namespace
}  // namespace korvane
