// The 2v2 match screen over a real match scene: what the own lives send, and the team bar's halves.
#include <fmt/core.h>

#include <tuple>

#include "core/game_context.h"
#include "engine/content/scenes.h"
#include "engine/scene/event.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/fight/hud/panel_ui_top.h"
#include "online/cache_pvp.h"
#include "online/coop/connect_manager.h"
#include "online/coop/coop_packet.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "social/pvp/in_game_pvp.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

class CoopMatchScreenTest : public support::EngineTest {
 protected:
  CoopMatchScreenTest() {
    NetManager::Instance().onRequest = [this](const CSMessage& request) { sent.push_back(request.event); };
    GameContext::modeGamePlay = GameContext::ModeGamePlay::PVP2vs2;
    Online::Picks().typePVP = 2;
    CachePvp::SetCode("100");
    Online::Edit().coop.myTeammateCode = 200;
    Online::Edit().coop.myTeamIndex = 1;
    LoadScene("PVP2v2");
    Step(2);
  }

  std::vector<std::string> sent;
};

TEST_F(CoopMatchScreenTest, TheOwnLivesSendOnlyTheDeathAndTheTeamBarFollowsTheOwnTeam) {
  const Ref<PanelUITop> hud = PanelUITop::Instance();
  ASSERT_TRUE(hud);
  sent.clear();
  hud->onLifeChange.Raise(2);
  hud->onLifeChange.Raise(0);
  EXPECT_EQ(sent, std::vector<std::string>{"coop_pvp_player_died"});

  const auto score = [](int team1, int team2) {
    ConnectManager::Receive(CoopWire::Encode(CoopPacket::SCORE, 0, std::array{team1, team2}));
  };
  const auto width = [](const char* half) {
    return Scenes::FindByName("pvp2v2")->Find(std::string("Bar/") + half)->GetComponent<Image>()->Width();
  };
  struct {
    int team1, team2;
    float own, opposing;
  } cases[] = {{0, 0, 184, 184},
               {0, 50, 314, 188},
               {30, 10, 188, 249},
               {10, 10, 184, 184},
               // A peer's numbers: the largest draws its team in the lead, and one below zero counts as none.
               {INT32_MAX, 1, 188, 314},
               {INT32_MAX, INT32_MAX, 184, 184},
               {INT32_MIN, 5, 314, 188}};
  for (const auto& one : cases) {
    score(one.team1, one.team2);
    Step();
    EXPECT_EQ(width("Own"), one.own) << one.team1 << ":" << one.team2;
    EXPECT_EQ(width("Opponent"), one.opposing) << one.team1 << ":" << one.team2;
  }
}

// The stake that leaves at the start is the server's number: one below nothing takes nothing, and none leaves
// more gold than the player has.
TEST_F(CoopMatchScreenTest, TheStakeLeavesAtTheStartWithinTheGoldHeld) {
  Online::Edit().coop.myIndex = 0;
  const std::vector<std::tuple<int, int, int>> cases = {
      {1000, 300, 700}, {1000, 5000, 0}, {1000, -300, 1000}, {1000, INT32_MIN, 1000}, {0, INT32_MAX, 0},
  };
  for (const auto& [gold, stake, after] : cases) {
    // Each match scene loads for a room that waits for the ships, not the last case's started one.
    Online::Edit().coop.room = nullptr;
    LoadScene("PVP2v2");
    Step(2);
    CachePvp::SetGold(gold, Why_SourceSink::Test, Where_SourceSink::Test);
    NetManager::Receive(
        "coop_pvp_room_info",
        ParseJson(fmt::format(R"({{"data":{{"id":"r","state":2,"teams":[{{"members":[]}},)"
                              R"({{"members":[{{"goldBet":{},"player":{{"code":"100"}}}}]}}]}}}})",
                              stake))
            .value());
    Step();
    EXPECT_EQ(CachePvp::GetGold(), after) << gold << " " << stake;
  }
  Online::Edit().coop.room = nullptr;
}

// A room whose start came before its match scene listened started without this ship: the scene leaves it,
// takes no stake and forgets it, rather than waiting for a start that has gone.
TEST_F(CoopMatchScreenTest, AMatchThatStartedBeforeItsSceneLoadedIsLeftWithoutTheStake) {
  Online::Edit().coop.myIndex = 0;
  LoadScene("Home");
  Step();
  CachePvp::SetGold(1000, Why_SourceSink::Test, Where_SourceSink::Test);
  NetManager::Receive("coop_pvp_room_info",
                      ParseJson(R"({"data":{"id":"r","state":2,"teams":[{"members":[]},)"
                                R"({"members":[{"goldBet":300,"player":{"code":"100"}}]}]}})")
                          .value());
  sent.clear();
  GameContext::modeGamePlay = GameContext::ModeGamePlay::PVP2vs2;
  LoadScene("PVP2v2");
  Step(2);
  EXPECT_EQ(sent, std::vector<std::string>{"coop_pvp_player_out"});
  EXPECT_EQ(CachePvp::GetGold(), 1000);
  EXPECT_FALSE(Online().coop.room);
}

}  // namespace
}  // namespace korvane
