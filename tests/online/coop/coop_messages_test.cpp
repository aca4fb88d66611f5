// The 2v2 answers as they arrive: what they keep for the screens, and the proposals and answers that the
// screens must not take as they come.
#include "online/protocol/coop_messages.h"

#include "app/popups/popup_manager.h"
#include "app/widgets/notification_text.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/protocol/mode_messages.h"
#include "online/pvp_data_helper.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "tests/support/engine_test.h"
#include "tests/support/toasts.h"

namespace korvane {
namespace {

class CoopMessagesTest : public support::EngineTest {
 protected:
  CoopMessagesTest() {
    CachePvp::SetCode("500");
    Online::Edit().coop.room = nullptr;
    Online::Edit().tournament.coopPvPTournamentInfo = nullptr;
  }
  ~CoopMessagesTest() override {
    Online::Edit().coop.room = nullptr;
    Online::Edit().tournament.coopPvPTournamentInfo = nullptr;
    Online::Picks().cachedPlayer = nullptr;
  }

  static void Receive(std::string_view event, std::string_view json) {
    NetManager::Receive(event, ParseJson(json).value());
  }
};

// The lobby and the season's chests read the cached season without testing it.
TEST_F(CoopMessagesTest, AFailedSeasonAnswerKeepsTheLastGoodOneAndIsStillPublished) {
  int published = 0;
  Online().tournament.coopTournament.Add(Owner{}, [&](const SCCoopPvPTournamentInfo&) { ++published; });
  Receive("coop_pvp_tournament_info",
          R"({"info":{"id":7,"state":1,"endTimeRemain":3600,"chestName":"GOLD"}})");
  ASSERT_NE(Online().tournament.coopPvPTournamentInfo, nullptr);
  Receive("coop_pvp_tournament_info", R"({"status":1,"message":"later"})");
  Receive("coop_pvp_tournament_info", R"({"status":0})");
  ASSERT_NE(Online().tournament.coopPvPTournamentInfo, nullptr);
  ASSERT_TRUE(Online().tournament.coopPvPTournamentInfo->info.has_value());
  EXPECT_EQ(Online().tournament.coopPvPTournamentInfo->info->chestName, "GOLD");
  EXPECT_EQ(published, 3);
  Online().tournament.coopTournament.Remove(Owner{});
}

// The server's words of a refused search are drawn as they came: a bracket in them is no markup.
TEST_F(CoopMessagesTest, ARefusedSearchShowsTheServerWordsLiterally) {
  LoadScene("Menu");
  Receive("coop_pvp_matching", R"({"status":2,"message":"[b]Full[/b] [ff0000]now"})");
  StepSeconds(0.3f);
  std::string shown;
  for (const auto& toast : Scenes::FindAllByType<NotificationText>())
    if (toast->object->IsActiveInScene())
      shown += toast->object->GetComponentInChildren<Label>()->PlainText();
  EXPECT_EQ(shown, "[b]Full[/b] [ff0000]now");
}

// An invitation refused for maintenance, a team's as a duel's, names the matches of both kinds in each
// language, where a team's said that duels were closed.
TEST_F(CoopMessagesTest, AnInvitationRefusedForMaintenanceNamesBothKindsOfMatch) {
  LoadScene("Menu");
  for (const char* language : {"English", "Spanish"}) {
    ASSERT_TRUE(Localization::SetLanguage(language));
    for (const char* event : {"coop_pvp_invite", "pvp_invite"}) {
      // The answer to an invitation that this game sent.
      CSMessage{"Asked", event, Value::Map{}}.Send();
      Receive(event, R"({"status":7})");
      StepSeconds(0.3f);
      const std::string shown = support::ToastsOnScreen();
      EXPECT_EQ(shown, Localize("msg_invite_server_maintain")) << language << " " << event;
      for (const char* duel : {"duel", "Duel"})
        EXPECT_EQ(shown.find(duel), std::string::npos) << shown;
      // Until the toast has gone.
      StepSeconds(2);
    }
  }
}

// Another player proposes the room's waves: only one of the eight sets, with data, is flown.
TEST_F(CoopMessagesTest, OnlyAKnownWaveSetOfTheRoomIsFlown) {
  PvPDataHelper& waves = PvPDataHelper::Instance();
  const int own = PvPDataHelper::GetMyWaveCacheIndex(PvPDataHelper::kTwoVsTwo);
  struct Case {
    int index;
    std::string data;
    int flown;
  };
  for (const Case& c : {Case{3, "1,2", 3}, Case{7, "1", 7}, Case{8, "1,2", own}, Case{-1, "1,2", own},
                        Case{-9, "1", own}, Case{2, "", own}}) {
    CoopPvPRoomData room;
    room.waveCacheIndex = c.index;
    room.waveCacheData = c.data;
    TakeCoopWaves(room);
    EXPECT_EQ(waves.GetWaveCacheIndexForPvP(), c.flown) << c.index;
    if (c.flown == c.index) EXPECT_EQ(waves.GetDataForPvP(), c.data);
  }
}

// A refused room answer is dropped: the room stays as the last good answer left it, and no screen hears of
// it.
TEST_F(CoopMessagesTest, ARefusedRoomAnswerLeavesTheRoomAsItWas) {
  int heard = 0;
  Online().coop.roomInfo.Add(Owner{}, [&](const SCCoopPvPRoomInfo&) { ++heard; });
  Receive("coop_pvp_room_info", R"({"status":1})");
  EXPECT_EQ(Online().coop.room, nullptr);
  Receive(
      "coop_pvp_room_info",
      R"({"data":{"id":"c1","state":1,"playTime":90,"teams":[{"index":0,"members":[{"player":{"code":"500"}}]}]}})");
  ASSERT_TRUE(Online().coop.room && Online().coop.room->HasRoom());
  EXPECT_EQ(Online().coop.room->data->teams.at(0)->members.at(0)->waveCacheIndex, 1);
  Receive("coop_pvp_room_info", R"({"status":1,"message":"no","data":{"id":"c1","state":4,"playTime":5}})");
  ASSERT_TRUE(Online().coop.room && Online().coop.room->HasRoom());
  EXPECT_EQ(Online().coop.room->data->state, CoopPvPRoomData::WAIT_FOR_READY);
  EXPECT_EQ(Online().match.PlayTime, 90);
  EXPECT_EQ(heard, 1);
  Online().coop.roomInfo.Remove(Owner{});
  // Leaving the search forgets the room, whatever the answer says.
  Receive("coop_pvp_stop_matching", R"({"status":1})");
  EXPECT_EQ(Online().coop.room, nullptr);
}

TEST_F(CoopMessagesTest, AnInvitationThatCannotBeShownIsDropped) {
  LoadScene("Home");
  CachePvp::SetGold(100, Why_SourceSink::Test, Where_SourceSink::Test);
  // More than the player holds.
  Receive("coop_pvp_invite", R"({"status":3,"goldBet":500,"player":{"code":"77"}})");
  EXPECT_FALSE(PopupManager::IsInvitePopupActive());
  EXPECT_EQ(Online::Picks().cachedPlayer, nullptr);
  Receive("coop_pvp_invite", R"({"status":3,"goldBet":100,"player":{"code":"77"}})");
  EXPECT_TRUE(PopupManager::IsInvitePopupActive());
  EXPECT_EQ(Online::Picks().typePVP, 2);
  // A second one while the first is open changes nothing.
  Receive("coop_pvp_invite", R"({"status":3,"goldBet":0,"player":{"code":"88"}})");
  ASSERT_NE(Online::Picks().cachedPlayer, nullptr);
  EXPECT_EQ(Online::Picks().cachedPlayer->code, "77");
  // Its time is up.
  Receive("coop_pvp_invite", R"({"status":9})");
  Frames(1);
  EXPECT_FALSE(PopupManager::IsInvitePopupActive());
}

TEST_F(CoopMessagesTest, AnEnemyDeathOfAFailedAnswerIsNotPublished) {
  std::vector<int> ids;
  Online().coop.enemyDied.Add(Owner{}, [&](const SCCoopPvPEnemyDie& died) { ids.push_back(died.id); });
  Receive("coop_pvp_enemy_die", R"({"status":1,"id":4})");
  Receive("coop_pvp_enemy_die", R"({"id":5})");
  EXPECT_EQ(ids, std::vector<int>{5});
  Online().coop.enemyDied.Remove(Owner{});
}

// The result screen that opens late replays each player's rematch wish: his last is kept, however often he
// changed his mind.
TEST_F(CoopMessagesTest, ARematchWishHeardIsKeptOnlyAsEachPlayersLast) {
  Online::Edit().coop.rematchesHeard.clear();
  for (int wish = 0; wish < 10; ++wish)
    Receive("coop_pvp_rematch", fmt::format(R"({{"code":"77","type":{}}})", wish % 2));
  Receive("coop_pvp_rematch", R"({"code":"78","type":1})");
  Receive("coop_pvp_rematch", R"({"status":1,"code":"79","type":1})");
  std::vector<std::pair<std::string, int>> heard;
  for (const auto& answer : Online().coop.rematchesHeard)
    heard.emplace_back(answer->code, answer->type);
  EXPECT_EQ(heard, (std::vector<std::pair<std::string, int>>{{"77", 1}, {"78", 1}}));
  Online::Edit().coop.rematchesHeard.clear();
}

// A room that is ready seats the player where the server put him, whichever team and place: he comes first,
// his teammate second, then the other team, so that the fight and the result draw the right ships.
TEST_F(CoopMessagesTest, AReadyRoomSeatsThePlayerWithHisTeammateFirst) {
  constexpr std::string_view kRoom = R"({"data":{"id":"r","state":1,"playTime":90,"teams":[
      {"index":0,"members":[{"player":{"code":"1"}},{"player":{"code":"2"}}]},
      {"index":1,"members":[{"player":{"code":"3"}},{"player":{"code":"500"}}]}]}})";
  int told = 0;
  Online().coop.changed.Add(Owner{}, [&] { ++told; });
  Receive("coop_pvp_room_info", kRoom);
  const CoopState& coop = Online().coop;
  EXPECT_EQ(coop.myTeamIndex, 1);
  EXPECT_EQ(coop.myIndex, 1);
  EXPECT_EQ(coop.myTeammateIndex, 0);
  EXPECT_EQ(coop.myTeammateCode, 3);
  std::vector<std::string> seated;
  for (const auto& player : coop.listPlayers2v2)
    seated.push_back(player ? player->code : "");
  EXPECT_EQ(seated, (std::vector<std::string>{"500", "3", "1", "2"}));
  EXPECT_EQ(coop.playersByCode.size(), 4u);
  EXPECT_EQ(Online().match.PlayTime, 90);
  EXPECT_EQ(told, 1);

  // A room still matching seats no one.
  Restart();
  CachePvp::SetCode("500");
  Receive("coop_pvp_room_info",
          R"({"data":{"id":"r","state":0,"teams":[{"index":1,"members":[{"player":{"code":"500"}}]}]}})");
  EXPECT_EQ(Online().coop.myTeamIndex, -1);
  EXPECT_TRUE(Online().coop.listPlayers2v2.empty());
}

}  // namespace
}  // namespace korvane
