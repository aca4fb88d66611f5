// The 1v1 answers as they arrive while no PvP screen is open: what they keep for the screens that open
// next, and the answers that lack what their handler would read.
#include "online/protocol/match_messages.h"
#include "online/protocol/live_score_messages.h"

#include <fmt/core.h>

#include "app/popups/popup_manager.h"
#include "core/save/sorn_cache_game.h"
#include "engine/content/schema.h"
#include "online/cache_pvp.h"
#include "online/protocol/coop_messages.h"
#include "online/pvp_data_helper.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "tests/support/engine_test.h"
#include "tests/support/toasts.h"

namespace korvane {
namespace {

class MatchMessagesTest : public support::EngineTest {
 protected:
  MatchMessagesTest() {
    CachePvp::SetCode("500");
    Online::Picks().cachedPlayer = nullptr;
  }
  ~MatchMessagesTest() override { Online::Picks().cachedPlayer = nullptr; }

  static void Receive(std::string_view event, std::string_view json) {
    NetManager::Receive(event, ParseJson(json).value());
  }
};

TEST_F(MatchMessagesTest, AFoundOpponentIsKeptAndAZeroBetResetsTheStakeWhateverTheStatus) {
  SornCacheGame::SetBettingAmountPvP(300);
  Receive("find_opponent", R"({"status":2,"timeout":10,"bet":300})");
  EXPECT_EQ(SornCacheGame::GetBettingAmountPvP(), 300);
  // Only the player himself: nobody to keep.
  Receive("find_opponent", R"({"players":[{"code":"500"}],"bet":300,"winEloPoint":16})");
  EXPECT_EQ(Online::Picks().cachedPlayer, nullptr);
  EXPECT_EQ(Online().match.eloWin, 16);
  Receive("find_opponent",
          R"({"players":[{"code":"500"},{"code":"77","name":"Vex"}],"bet":300,"loseEloPoint":-15,"type":0})");
  ASSERT_NE(Online::Picks().cachedPlayer, nullptr);
  EXPECT_EQ(Online::Picks().cachedPlayer->code, "77");
  EXPECT_EQ(Online().match.eloLose, -15);
  Receive("find_opponent", R"({"status":3})");
  EXPECT_EQ(SornCacheGame::GetBettingAmountPvP(), 0);
}

TEST_F(MatchMessagesTest, TheRoomIsKeptAndOnlyAKnownWaveSetIsFlown) {
  LoadScene("Home");
  PvPDataHelper& waves = PvPDataHelper::Instance();
  const int own = PvPDataHelper::GetMyWaveCacheIndex(PvPDataHelper::kOneVsOne);
  struct Case {
    std::string_view json;
    int index;
  };
  const Case cases[] = {
      {R"({"roomId":"r1","map":4,"playTime":90,"waveCacheIndex":3,"waveCacheData":"1,2"})", 3},
      {R"({"roomId":"r2","map":4,"playTime":90,"waveCacheIndex":42,"waveCacheData":"1,2"})", own},
      {R"({"roomId":"r3","map":4,"playTime":90,"waveCacheIndex":-7,"waveCacheData":"1,2"})", own},
      {R"({"roomId":"r4","map":4,"playTime":90,"waveCacheIndex":5,"waveCacheData":""})", own},
  };
  for (const Case& one : cases) {
    Receive("wait_for_ready", one.json);
    EXPECT_EQ(waves.GetWaveCacheIndexForPvP(), one.index) << one.json;
  }
  EXPECT_EQ(Online::Picks().roomId, "r4");
  EXPECT_EQ(Online::Picks().map, 4);
  EXPECT_EQ(Online().match.PlayTime, 90);
  EXPECT_TRUE(PopupManager::Instance()->goToPVP);
  PopupManager::Instance()->goToPVP = false;
}

TEST_F(MatchMessagesTest, TheStakeIsTakenAtTheStartButNeverBelowNone) {
  SornCacheGame::SetBettingAmountPvP(100);
  CachePvp::SetGold(250, Why_SourceSink::Test, Where_SourceSink::Test);
  Online::Edit().match.readyRoomId = "r";
  Receive("start_game", R"({"roomId":"r","playTime":90,"info":{"roomId":"r","state":1}})");
  EXPECT_EQ(CachePvp::GetGold(), 150);
  ASSERT_NE(Online().match.room, nullptr);
  EXPECT_EQ(Online().match.room->state, RoomInfo::START);
  CachePvp::SetGold(30, Why_SourceSink::Test, Where_SourceSink::Test);
  Online::Edit().match.readyRoomId = "r2";
  Receive("start_game", R"({"roomId":"r2","playTime":90})");
  EXPECT_EQ(CachePvp::GetGold(), 0);
}

// A match starts once, and only the one that this game was made ready for: a start told again for its room,
// as a server that sends one twice does, or of another room, as one that a search left long ago or that no
// search found, takes no stake and starts no round of waves and clock.
TEST_F(MatchMessagesTest, OnlyTheFirstStartOfTheRoomMadeReadyIsFlown) {
  SornCacheGame::SetBettingAmountPvP(100);
  CachePvp::SetGold(250, Why_SourceSink::Test, Where_SourceSink::Test);
  int starts = 0;
  Online().match.started.Add(Owner{}, [&] { ++starts; });
  struct Case {
    const char* ready;
    const char* started;
  };
  for (const Case& one : {Case{"", "s0"}, Case{"s1", "s1"}, Case{"s1", "s1"}, Case{"s1", "s9"},
                          Case{"s2", "s2"}, Case{"s2", "s1"}, Case{"s2", ""}}) {
    Online::Edit().match.readyRoomId = one.ready;
    Receive("start_game", fmt::format(R"({{"roomId":"{}","playTime":90}})", one.started));
  }
  EXPECT_EQ(CachePvp::GetGold(), 50);
  EXPECT_EQ(starts, 2);
  Online().match.started.Remove(Owner{});
}

TEST_F(MatchMessagesTest, TheResultsAreKeptAndAnswersWithoutTheirRecordsAreIgnored) {
  Online::Edit().match.MyResult = nullptr;
  Online::Edit().match.OpponentResult = nullptr;
  Online::Picks().typePVP = 0;
  Receive("end_game", R"({"type":1})");
  EXPECT_EQ(Online::Picks().typePVP, 0);
  EXPECT_EQ(Online().match.MyResult, nullptr);
  Receive("end_game",
          R"({"type":0,"infos":[{"code":"77","result":-1},{"code":"500","result":1,"goldBet":100}]})");
  ASSERT_NE(Online().match.MyResult, nullptr);
  EXPECT_EQ(Online().match.MyResult->result, PlayerResult::WIN);
  EXPECT_EQ(Online().match.OpponentResult->code, "77");
  // Neither a leaver nor an invitation without its player reads one.
  Receive("player_out", R"({"status":5})");
  Receive("pvp_invite", R"({"status":3})");
  EXPECT_EQ(Online::Picks().cachedPlayer, nullptr);
  Receive("room_destroy", R"({"roomId":"x"})");
  EXPECT_TRUE(Online::Picks().isRoomDestroyed);
  Online::Picks().isRoomDestroyed = false;
}

// An invitation's answer tells only the game that sent it how it went: another game's, or one that an older
// server tells twice, says nothing.
TEST_F(MatchMessagesTest, AnInvitationsAnswerTellsOnlyTheGameThatSentIt) {
  LoadScene("Home");
  const auto shown = [this] {
    StepSeconds(0.3f);
    const std::string texts = support::ToastsOnScreen();
    StepSeconds(5);
    return texts;
  };
  const std::vector<std::pair<std::string_view, int>> cases = {
      {"pvp_invite", SCPvPInvite::INVITING},
      {"pvp_invite", SCPvPInvite::OFFLINE},
      {"coop_pvp_invite", SCCoopPvPInvite::INVITING},
      {"coop_pvp_invite", SCCoopPvPInvite::BUSY},
  };
  for (const auto& [event, status] : cases) {
    SCOPED_TRACE(fmt::format("{} {}", event, status));
    const std::string answer = fmt::format(R"({{"status":{}}})", status);
    Receive(event, answer);
    EXPECT_EQ(shown(), "");
    CSMessage{"Asked", std::string(event), Value::Map{}}.Send();
    Receive(event, answer);
    EXPECT_NE(shown(), "");
  }
}

TEST_F(MatchMessagesTest, TheLiveScoreListIsPublishedAndAChangeOnlyWhileTheListIsShown) {
  int lists = 0;
  int changes = 0;
  Online().tournament.liveRooms.Add(Owner{}, [&](const SCLiveScoreJoin&) { ++lists; });
  Online().tournament.liveScore.Add(Owner{}, [&](const SCLiveScore&) { ++changes; });
  Receive("live_score_join", R"({"type":0,"rooms":[{"roomId":"r","state":1}]})");
  Receive("live_score_join", R"({"status":1})");
  Receive("live_score", R"({"type":0,"room":{"roomId":"r","state":2}})");
  EXPECT_EQ(lists, 2);
  EXPECT_EQ(changes, 0);
  Online().tournament.liveRooms.Remove(Owner{});
  Online().tournament.liveScore.Remove(Owner{});
}

}  // namespace
}  // namespace korvane
