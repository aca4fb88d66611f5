/*
 * Feeds server messages straight into a client and checks what it makes of them, with no server
 * taking part. The fixture names the two players "a" and "b", and the client uses those ids to
 * decide whose score, result or profile a message carries. The last test leaves the fixture's
 * client aside and works on the shared one behind the static API, which it creates and destroys
 * itself.
 */
#include "engine/base/value.h"
#include "engine/storage/storage.h"
#include "kit/multiplayer/api.h"
#include "online/cache_pvp.h"
#include "tests/support/engine_test.h"

namespace korvane::Multiplayer {
namespace {

// The parse result is dereferenced unchecked, so the text must be well-formed JSON; a payload
// meant to be wrong has to be wrong in its fields, not its syntax.
Value Json(std::string_view text) {
  return *ParseJson(text);
}

class MultiplayerTest : public support::EngineTest {
 protected:
  void SetUp() override {
    client.opponent.id = "b";
    client.me.id = "a";
    client.onOpponentScoreChange = [this](int score) { scores.push_back(score); };
  }
  Client client{"http://127.0.0.1:1/korvane-trelon/"};
  std::vector<int> scores;
};

TEST_F(MultiplayerTest, PlayerObjectsAreReadThroughTheirText) {
  PlayerInfo player;
  // A number is accepted for the id and a numeric string for the wins. Three wins and one loss
  // make a rate of 3 / (3 + 1) = 0.75.
  player.Read(Json(R"({"id": 7, "firstName": "Ana", "win": "3", "lose": 1, "exp": 0, "medal": 2})"));
  EXPECT_EQ(player.id, "7");
  EXPECT_EQ(player.name, "Ana ");
  EXPECT_FLOAT_EQ(player.winrate(), 0.75f);
  player.win = 23;
  EXPECT_EQ(player.bonus(), 3);
  EXPECT_THROW(player.Read(Json(R"({"id": "x", "win": 1.5, "lose": 0, "exp": 0, "medal": 0})")),
               std::exception);
  EXPECT_THROW(player.Read(Json(R"({"win": 1, "lose": 0, "exp": 0, "medal": 0})")), std::exception);
}

TEST_F(MultiplayerTest, OnlyTheOpponentsScoreCountsAndANegativeWaveKeepsTheLast) {
  client.Receive(Const::SCORE, Json(R"({"accountId": "c", "score": 9, "wave": 1})"));
  client.Receive(Const::SCORE, Json(R"({"accountId": "b", "score": 50, "wave": 4})"));
  // The wave of -1 leaves the 4 from the message before in place, while the score of 70 is still
  // reported.
  client.Receive(Const::SCORE, Json(R"({"accountId": "b", "score": 70, "wave": -1})"));
  EXPECT_EQ(scores, (std::vector<int>{50, 70}));
  EXPECT_EQ(client.opponent.wave, 4);
}

// A reply that should carry fields is dropped without them, or with fields that do not fit; a mere
// acknowledgement needs none.
TEST_F(MultiplayerTest, AReplyWithoutItsFieldsIsDroppedButAnAcknowledgementNeedsNone) {
  client.Receive(Const::SCORE, Json(R"("not an object")"));
  client.Receive(Const::SCORE, Json(R"({"accountId": "b", "score": "many", "wave": 1})"));
  EXPECT_TRUE(scores.empty());
  int starts = 0;
  client.onStartGame = [&] { ++starts; };
  client.Receive(Const::START_GAME, Value());
  EXPECT_EQ(starts, 1);
}

TEST_F(MultiplayerTest, WaitForReadyFillsMeAndTheLastOther) {
  std::string players;
  // "a" matches the client's own id and fills me; "x" and "y" both go to the opponent, so the
  // later one, "y", remains.
  for (auto [id, name] : {std::pair{"x", "X"}, {"a", "Me"}, {"y", "Y"}}) {
    players += std::string(players.empty() ? "" : ",") + R"({"id": ")" + id + R"(", "firstName": ")" + name +
               R"(", "win": 0, "lose": 0, "exp": 0, "medal": 0})";
  }
  int delay = 0;
  client.onServerWaitForReady = [&](int, int seconds) { delay = seconds; };
  client.Receive(Const::WAIT_FOR_READY, Json(R"({"map": 1, "delayTime": 3, "players": [)" + players + "]}"));
  EXPECT_EQ(client.me.name, "Me ");
  EXPECT_EQ(client.opponent.id, "y");
  EXPECT_EQ(delay, 3);
}

TEST_F(MultiplayerTest, AnEndGameEntryGoesToItsOwnPlayerAndADrawCountsNeither) {
  // Starting from 40 shows that the medal count is replaced by the entry's 12, not raised by it to
  // 52.
  client.me.medal = 40;
  client.Receive(Const::END_GAME, Json(R"({"infos": [
      {"accountId": "a", "state": 3, "exp": 5, "result": 0, "medal": 12},
      {"accountId": "b", "state": 1, "exp": 7, "result": -1, "medal": 3}]})"));
  EXPECT_EQ(client.me.win + client.me.lose, 0);
  EXPECT_EQ(client.me.exp, 5);
  EXPECT_EQ(client.me.medal, 12);
  EXPECT_EQ(client.opponent.lose, 1);
  EXPECT_EQ(client.opponent.endGame.state, EndGamePlayerState::DIED);
}

// Without a client the stored name is the one, whatever the game's profile holds; with one, and a named
// profile, it is the client's.
TEST_F(MultiplayerTest, WithoutAClientThePlayerNameIsTheStoredOne) {
  CachePvp::SetName("Ace");
  ASSERT_FALSE(API::Me().name.empty());
  API::Destroy();
  API::SetPlayerName("P0ABCD");
  EXPECT_EQ(Storage::Values().GetString(Const::NAME_PLAYERPREFS_KEY), "P0ABCD");
  EXPECT_EQ(API::PlayerName(), "P0ABCD");
  API::client = std::make_unique<Client>("http://127.0.0.1:1/korvane-trelon/");
  API::client->me.name = "Bea";
  EXPECT_EQ(API::PlayerName(), "Bea");
  API::Destroy();
  API::ClearMultiplayerData();
  EXPECT_FALSE(Storage::Values().HasKey(Const::NAME_PLAYERPREFS_KEY));
  // With no client the search never calls back, and its timeout reads 0.
  API::Global::FindOpponent(100, [](FindState) { FAIL(); });
  EXPECT_EQ(API::Global::FindOpponentTimeout(), 0);
}

}  // namespace
}  // namespace korvane::Multiplayer
