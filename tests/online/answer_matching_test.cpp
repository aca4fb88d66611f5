// Which message ends an action: its own answer, never another pilot's news that the server sends under the
// same event, nor the answer of a request that the server leaves unanswered.
#include <fmt/core.h>

#include "online/cache_pvp.h"
#include "online/protocol/chat_messages.h"
#include "online/protocol/coop_messages.h"
#include "online/protocol/friend_messages.h"
#include "online/protocol/match_messages.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

class AnswerMatchingTest : public support::EngineTest {
 protected:
  AnswerMatchingTest() {
    NetManager::Instance().UseTestPeer();
    Online::Edit().account.isConnectServer = true;
    LoadScene("Home");
    StepSeconds(1.5f);
    CachePvp::SetCode("500");
  }

  static void Receive(std::string_view event, std::string_view json) {
    NetManager::Receive(event, ParseJson(json).value());
  }

  // Starts the action and records how it ends: "answered", or the failure's kind and status.
  template <class Request>
  void Act(const Request& request) {
    using Answer = typename Request::Answer;
    Online::Act(Spawn("{}"), request,
                ActionHandlers<Answer>{
                    .answered = [this](const Answer&) { ends.push_back("answered"); },
                    .failed =
                        [this](const ActionFailure& failure) {
                          static constexpr const char* kKinds[] = {"offline", "timed out", "refused"};
                          ends.push_back(
                              fmt::format("{} {}", kKinds[static_cast<int>(failure.kind)], failure.status));
                        }});
  }

  std::vector<std::string> ends;
};

struct Case {
  const char* name;
  std::function<void()> act;
  const char* event;
  // What comes before the action's own answer: another pilot's news under its event.
  const char* meanwhile;
  const char* answer;
  const char* end;
};

// Each action waits while another pilot's news of its event comes, then takes its own answer.
TEST_F(AnswerMatchingTest, AnotherPilotsNewsUnderTheAnswersEventEndsNoAction) {
  const Case cases[] = {
      {"a line of the room's, then the own line refused",
       [this] { Act(CSClanChat{.type = Chat::CHAT_WORLD, .content = "hi"}); }, "clan_chat",
       R"({"chat":{"type":1,"code":"77","content":"yo"}})",
       R"({"status":4,"message":"Wait a moment before you write again."})", "refused 4"},
      {"the player's own line from his other device, then this game's refused",
       [this] {
         Act(CSClanChat{.type = Chat::CHAT_WORLD, .content = "hi", .lineId = CSClanChat::FreshLineId()});
       },
       "clan_chat",
       R"({"chat":{"type":1,"code":"500","content":"yo"},"lineId":"0b6f3a52-7c1e-4d2a-9f00-5e8d1c2b3a47"})",
       R"({"status":4,"message":"Wait a moment before you write again."})", "refused 4"},
      {"the player's card request, then his line refused",
       [this] {
         Act(CSClanChat{.type = Chat::CHAT_CLAN, .content = "hi", .lineId = CSClanChat::FreshLineId()});
       },
       "clan_chat", R"({"chat":{"type":0,"code":"500","contentType":1,"content":"{}"}})",
       R"({"status":4,"message":"Wait a moment before you write again."})", "refused 4"},
      {"a duel invitation to the player, then his own sent", [this] { Act(CSPvPInvite{.code = "88"}); },
       "pvp_invite", R"({"status":3,"timeout":30,"player":{"code":"77"}})", R"({"status":2,"timeout":30})",
       "refused 2"},
      {"a lapse of his own invitation, then the new one sent", [this] { Act(CSPvPInvite{.code = "88"}); },
       "pvp_invite", R"({"status":9,"timeout":0})", R"({"status":5})", "refused 5"},
      {"a 2v2 invitation to the player, then his own sent", [this] { Act(CSCoopPvPInvite{.code = "88"}); },
       "coop_pvp_invite", R"({"status":3,"timeout":30,"player":{"code":"77"}})",
       R"({"status":2,"timeout":30})", "refused 2"},
      {"a friend's refusal of the player's duel, then his acceptance of another's",
       [this] { Act(CSPvPConfirm{.code = "88"}); }, "pvp_invite_confirm",
       R"({"status":7,"player":{"code":"77"}})", R"({"status":0,"player":{"code":"88"}})", "answered"},
      {"a friend's no to the player's 2v2 invitation, then his acceptance of another's",
       [this] { Act(CSCoopPvPConfirm{.code = "88"}); }, "coop_pvp_confirm",
       R"({"status":7,"player":{"code":"77"},"code":"500"})", R"({"status":4})", "refused 4"},
      {"the teammate's rematch, then the player's own refused",
       [this] { Act(CSCoopPvPRematch{.type = CSCoopPvPRematch::TYPE_REMATCH}); }, "coop_pvp_rematch",
       R"({"code":"77","type":1})", R"({"status":1,"code":"500","type":1,"message":"That match is over."})",
       "refused 1"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    ends.clear();
    each.act();
    Receive(each.event, each.meanwhile);
    EXPECT_EQ(ends, std::vector<std::string>());
    Receive(each.event, each.answer);
    EXPECT_EQ(ends, std::vector<std::string>({each.end}));
  }
}

// The room's push of the game's own line, which names its id, is its answer; an older server names none.
TEST_F(AnswerMatchingTest, TheGamesOwnLineAnswersIt) {
  const std::string lineId = CSClanChat::FreshLineId();
  Act(CSClanChat{.type = Chat::CHAT_WORLD, .content = "hi", .lineId = lineId});
  Receive("clan_chat",
          fmt::format(R"({{"chat":{{"type":1,"code":"500","content":"hi"}},"lineId":"{}"}})", lineId));
  Act(CSClanChat{.type = Chat::CHAT_WORLD, .content = "again", .lineId = CSClanChat::FreshLineId()});
  Receive("clan_chat", R"({"chat":{"type":1,"code":"500","content":"again"}})");
  EXPECT_EQ(ends, std::vector<std::string>({"answered", "answered"}));
}

// The server answers a declined duel with nothing: the acceptance of the next is answered all the same.
TEST_F(AnswerMatchingTest, ADeclinedDuelLeavesTheNextAcceptanceItsAnswer) {
  CSPvPConfirm{.confirm = CSPvPConfirm::DENIED, .code = "77"}.Send();
  Act(CSPvPConfirm{.code = "88"});
  Receive("pvp_invite_confirm", R"({"status":0,"player":{"code":"88"}})");
  EXPECT_EQ(ends, std::vector<std::string>({"answered"}));
}

// An answer that does not fit its record is still the answer that its action awaited: it ends that action,
// which cannot tell what the server did, and the next answers end the next actions.
TEST_F(AnswerMatchingTest, AnAnswerThatDoesNotFitEndsItsOwnActionAlone) {
  Act(CSClanChat{.type = Chat::CHAT_WORLD, .content = "hi"});
  Receive("clan_chat", R"({"chat":"not a line"})");
  Act(CSClanChat{.type = Chat::CHAT_WORLD, .content = "again"});
  Receive("clan_chat", R"({"chat":{"type":1,"code":"500","content":"again"}})");
  EXPECT_EQ(ends, std::vector<std::string>({"timed out 1", "answered"}));
}

}  // namespace
}  // namespace korvane
