// The tournament answers: the stored standing, the gems that a purchase and the unlock take, and the
// claims and unlocks that arrive before any standing.
#include "online/protocol/tournament_messages.h"

#include <fmt/core.h>

#include "app/popups/popup_manager.h"
#include "engine/content/schema.h"
#include "online/cache_pvp.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

class TournamentMessagesTest : public support::EngineTest {
 protected:
  TournamentMessagesTest() {
    LoadScene("Home");
    StepSeconds(1);
    Online::Edit().tournament.megaTournamentInfo = nullptr;
    CachePvp::SetGem(500, Why_SourceSink::Test, Where_SourceSink::Test);
  }
  ~TournamentMessagesTest() override {
    Online::Edit().tournament.megaTournamentInfo = nullptr;
    run.reset();
  }

  static void Receive(std::string_view event, std::string_view json) {
    NetManager::Receive(event, ParseJson(json).value());
  }
  // Sends a request that the next answer of that event is taken for.
  static void AskFor(std::string_view answerEvent) {
    CSMessage{"Asked", std::string(answerEvent), Value::Map{}}.Send();
  }
};

TEST_F(TournamentMessagesTest, ClaimsAndUnlocksWithoutAStandingAreIgnored) {
  Receive("mega_tournament_claim", R"({"key":1,"bonus":false})");
  Receive("mega_tournament_unlock_bonus", R"({})");
  EXPECT_EQ(CachePvp::GetGem(), 500);
  EXPECT_EQ(Online().tournament.megaTournamentInfo, nullptr);
}

// Tickets whose answer comes once their tournament has ended are paid for, and the screens hear that no
// tournament is open: the standing stays the one stored, as after a refusal that says so.
TEST_F(TournamentMessagesTest, TicketsAnsweredAfterTheirTournamentEndedArePaidAndTellThatNoneIsOpen) {
  Receive("mega_tournament_info", R"({"info":{"id":3,"ticket":5,"endTimeRemain":600}})");
  AskFor("mega_tournament_info");
  Receive("mega_tournament_info", R"({"ticketBought":{"ticket":1,"gem":20},"tournamentEnded":true})");
  EXPECT_EQ(CachePvp::GetGem(), 480);
  EXPECT_TRUE(Online().tournament.noneOpen);
  ASSERT_NE(Online().tournament.megaTournamentInfo, nullptr);
  EXPECT_EQ(Online().tournament.megaTournamentInfo->info->ticket, 5);
  Receive("mega_tournament_info", R"({"info":{"id":4,"ticket":5}})");
  EXPECT_FALSE(Online().tournament.noneOpen);
}

TEST_F(TournamentMessagesTest, OnlyAPurchaseTakesGemsAndTheUnlockAndClaimsChangeTheStoredStanding) {
  const char* standing =
      R"({"info":{"id":3,"ticket":5,"unlockBonusGem":200},"configRewards":[{"win":1,"free":{"key":1,"value":500}}]})";
  Receive("mega_tournament_info", standing);
  EXPECT_EQ(CachePvp::GetGem(), 500);
  AskFor("mega_tournament_info");
  Receive("mega_tournament_info",
          R"({"info":{"id":3,"ticket":10,"unlockBonusGem":200},"ticketBought":{"ticket":5,"gem":90}})");
  EXPECT_EQ(CachePvp::GetGem(), 410);
  ASSERT_NE(Online().tournament.megaTournamentInfo, nullptr);
  EXPECT_EQ(Online().tournament.megaTournamentInfo->info->ticket, 10);
  // A failure keeps the standing; the screens hear that no tournament is open until one answers again.
  Receive("mega_tournament_info", R"({"status":1})");
  EXPECT_EQ(Online().tournament.megaTournamentInfo->info->ticket, 10);
  EXPECT_FALSE(Online().tournament.noneOpen);
  Receive("mega_tournament_info", R"({"status":31})");
  EXPECT_EQ(Online().tournament.megaTournamentInfo->info->ticket, 10);
  EXPECT_TRUE(Online().tournament.noneOpen);

  Receive("mega_tournament_info", standing);
  EXPECT_FALSE(Online().tournament.noneOpen);
  AskFor("mega_tournament_unlock_bonus");
  AskFor("mega_tournament_unlock_bonus");
  Receive("mega_tournament_unlock_bonus", R"({"status":31})");
  EXPECT_FALSE(Online().tournament.megaTournamentInfo->info->unlocked);
  Receive("mega_tournament_unlock_bonus", R"({})");
  EXPECT_TRUE(Online().tournament.megaTournamentInfo->info->unlocked);
  EXPECT_EQ(CachePvp::GetGem(), 210);

  // Only the answers to claims that were sent count.
  Receive("mega_tournament_claim", R"({"key":1,"bonus":true})");
  EXPECT_TRUE(Online().tournament.megaTournamentInfo->info->rewards.empty());
  CSMegaTournamentClaim{}.Send();
  CSMegaTournamentClaim{}.Send();
  Receive("mega_tournament_claim", R"({"key":1,"bonus":true})");
  Receive("mega_tournament_claim", R"({"key":1,"bonus":false})");
  const auto& claimed = Online().tournament.megaTournamentInfo->info->rewards;
  ASSERT_EQ(claimed.size(), 1u);
  EXPECT_TRUE(claimed[0].rewarded && claimed[0].bonusRewarded);
  Receive("mega_tournament_claim", R"({"status":33,"key":3})");
  EXPECT_EQ(claimed.size(), 1u);
}

// A claim or an unlock of another tournament than the standing's, as one asked for again once the next is
// open, grants and pays as it comes but marks nothing of that standing; an older server's names none, and
// marks the standing held.
TEST_F(TournamentMessagesTest, AClaimOrUnlockOfAnotherTournamentMarksNothingOfTheStanding) {
  Receive("mega_tournament_info", R"({"info":{"id":4,"ticket":5,"unlockBonusGem":200}})");
  const MegaTournamentInfo& standing = *Online().tournament.megaTournamentInfo->info;
  AskFor("mega_tournament_unlock_bonus");
  Receive("mega_tournament_unlock_bonus", R"({"unlockBonusGem":200,"id":3})");
  EXPECT_EQ(CachePvp::GetGem(), 300);
  EXPECT_FALSE(standing.unlocked);
  AskFor("mega_tournament_claim");
  Receive("mega_tournament_claim", R"({"key":1,"bonus":false,"id":3})");
  EXPECT_TRUE(standing.rewards.empty());

  AskFor("mega_tournament_claim");
  Receive("mega_tournament_claim", R"({"key":1,"bonus":false,"id":4})");
  AskFor("mega_tournament_unlock_bonus");
  Receive("mega_tournament_unlock_bonus", R"({"unlockBonusGem":200})");
  ASSERT_EQ(standing.rewards.size(), 1u);
  EXPECT_TRUE(standing.rewards[0].rewarded);
  EXPECT_TRUE(standing.unlocked);
}

// A price below nothing would pay the player, and the lowest one would not fit once taken.
TEST_F(TournamentMessagesTest, APurchaseAtAPriceBelowNothingTakesAndGivesNoGems) {
  for (const char* price : {"-1", "-2147483648"}) {
    AskFor("mega_tournament_info");
    Receive("mega_tournament_info",
            fmt::format(R"({{"info":{{"id":3,"ticket":6}},"ticketBought":{{"ticket":1,"gem":{}}}}})", price));
    EXPECT_EQ(CachePvp::GetGem(), 500) << price;
  }
}

// The account's other device changes the standing while this one waits for the answer to its purchase of
// tickets: the standing that the server tells it, which names no purchase, answers nothing, nor does a record
// of another event that names it, and the purchase's own answer ends the wait and takes the gems once.
TEST_F(TournamentMessagesTest, AStandingToldWhileAPurchaseWaitsAnswersNothing) {
  NetManager::Instance().UseTestPeer();
  Online::Edit().account.isConnectServer = true;
  std::string id;
  NetManager::Instance().onRequest = [&id](const CSMessage& request) {
    if (request.GetEvent() == Events::MEGA_TOURNAMENT_BUY_TICKET) id = request.fields["purchaseId"].AsText();
  };
  std::vector<std::string> ends;
  Online::Act(Spawn("{}"), CSMegaTournamentBuyTicket{.ticket = 5},
              ActionHandlers<SCMegaTournamentInfo>{
                  .answered =
                      [&ends](const SCMegaTournamentInfo& answer) {
                        ends.push_back(answer.ticketBought ? "bought" : "the standing alone");
                      },
                  .failed = [&ends](const ActionFailure&) { ends.push_back("failed"); }});
  ASSERT_FALSE(id.empty());
  Receive("mega_tournament_info", R"({"info":{"id":3,"ticket":4}})");
  Receive("mega_tournament_claim", fmt::format(R"({{"key":1,"purchaseId":"{}"}})", id));
  EXPECT_TRUE(ends.empty());
  EXPECT_TRUE(Online::IsWaiting(Events::MEGA_TOURNAMENT_BUY_TICKET));
  const std::string answer = fmt::format(
      R"({{"info":{{"id":3,"ticket":9}},"ticketBought":{{"ticket":5,"gem":90}},"purchaseId":"{}"}})", id);
  Receive("mega_tournament_info", answer);
  EXPECT_EQ(ends, std::vector<std::string>({"bought"}));
  EXPECT_FALSE(Online::IsWaiting(Events::MEGA_TOURNAMENT_BUY_TICKET));
  Receive("mega_tournament_info", answer);
  EXPECT_EQ(CachePvp::GetGem(), 410);
  EXPECT_EQ(Online().tournament.megaTournamentInfo->info->ticket, 9);
}

TEST_F(TournamentMessagesTest, PopupItemTypesTurnIntoMailKeys) {
  const std::pair<int, int> cases[] = {{1, 1},   {4, 31}, {25, 31}, {20, 32},
                                       {33, 52}, {0, 0},  {34, 0},  {-1, 0}};
  for (const auto& [type, key] : cases)
    EXPECT_EQ(SCMegaTournamentClaim::ChangeTypeToKorvaneMail(type), key) << type;
}

}  // namespace
}  // namespace korvane
