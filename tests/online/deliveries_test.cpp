// The server keeps a given card and a letter until the game reports that it has stored them; the report
// goes once the store has reached the disk, and a delivery that comes again is taken once.
#include "core/save/cache_game.h"
#include "core/save/player_data_util.h"
#include "core/save/settled_purchases.h"
#include "core/save/sorn/cards.h"
#include "engine/content/schema.h"
#include "engine/storage/storage.h"
#include "meta/catalog/korvane_mail.h"
#include "online/cache_pvp.h"
#include "online/session/net_manager.h"
#include "online/state/player.h"
#include "tests/support/save_test.h"

namespace korvane {
namespace {

using Deliveries = support::SaveTest;

void Receive(std::string_view event, std::string_view json) {
  NetManager::Receive(event, ParseJson(json).value());
}

TEST_F(Deliveries, ACardIsTakenOnceAndReportedAfterItsStore) {
  const Device ship2{DeviceKind::Aircraft, 2};
  const int before = save::Cards::GetDeviceCards(ship2);
  const std::string_view card = R"({"id":41,"chatId":"a","cardType":11,"cardAmount":2,"realTime":true})";
  Receive("donate_card_queue", card);
  EXPECT_EQ(save::Cards::GetDeviceCards(ship2), before + 2);
  EXPECT_THAT(Take("donate_card_queue", {"id"}), testing::IsEmpty());
  Step(2);
  EXPECT_THAT(Take("donate_card_queue", {"id"}), testing::ElementsAre("41"));
  // Its report was lost with the connection, so the next login sends it again: it is reported, not taken.
  Receive("donate_card_queue", card);
  Step(2);
  EXPECT_EQ(save::Cards::GetDeviceCards(ship2), before + 2);
  EXPECT_THAT(Take("donate_card_queue", {"id"}), testing::ElementsAre("41"));
}

// The server's copy of the account's saved game, as a login or another device's upload brings it.
void TakeCopy(std::string data) {
  Pvp::Player player;
  player.code = "100001";
  player.data = std::move(data);
  ASSERT_TRUE(CachePvp::SetPlayerData(player, "", false));
}

// A card that the server sends again, its report lost, is taken by what the saved game holds: a copy taken
// since from another device, which lacks it, takes it again, and another device that takes a copy holding
// it (this game's upload) takes it no more.
TEST_F(Deliveries, ACardSentAgainIsTakenByTheCopyHeldSince) {
  const Device ship2{DeviceKind::Aircraft, 2};
  const std::string_view card = R"({"id":41,"chatId":"a","cardType":11,"cardAmount":2,"realTime":true})";
  const std::string lacking = PlayerDataUtil::GetPlayerProfileData().ToString();
  const int before = save::Cards::GetDeviceCards(ship2);
  Receive("donate_card_queue", card);
  Step(2);
  const std::string holding = PlayerDataUtil::GetPlayerProfileData().ToString();

  TakeCopy(lacking);
  Receive("donate_card_queue", card);
  Step(2);
  EXPECT_EQ(save::Cards::GetDeviceCards(ship2), before + 2);
  EXPECT_THAT(Take("donate_card_queue", {"id"}), testing::ElementsAre("41", "41"));

  Restart();
  Watch();
  TakeCopy(holding);
  Receive("donate_card_queue", card);
  Step(2);
  EXPECT_EQ(save::Cards::GetDeviceCards(ship2), before + 2);
  EXPECT_THAT(Take("donate_card_queue", {"id"}), testing::ElementsAre("41"));
}

// A card that an older version of the game took, and named on the device alone, is taken no second time, and
// the saved game names it from then on: the server keeps it queued until an upload names it, and a device
// that takes this game's copy would take it again.
TEST_F(Deliveries, ACardThatAnOlderVersionTookIsNamedInTheSavedGame) {
  const Device ship2{DeviceKind::Aircraft, 2};
  engine::Storage::Values().SetString("clan_cards_taken", "40,41");
  const int before = save::Cards::GetDeviceCards(ship2);
  Receive("donate_card_queue", R"({"id":41,"chatId":"a","cardType":11,"cardAmount":2,"realTime":false})");
  Step(2);
  EXPECT_EQ(save::Cards::GetDeviceCards(ship2), before);
  EXPECT_TRUE(kTakenCards.Holds("41"));
  EXPECT_THAT(Take("donate_card_queue", {"id"}), testing::ElementsAre("41"));
}

TEST_F(Deliveries, LettersAreReportedAfterTheirStoreAndHeldOnesAgain) {
  Receive("korvane_mail", R"({"listMailbox": [{"id": "a"}, {"id": "b"}]})");
  EXPECT_THAT(Take("korvane_mail_received", {"ids"}), testing::IsEmpty());
  Step(2);
  EXPECT_THAT(Take("korvane_mail_received", {"ids"}), testing::ElementsAre(R"(["a","b"])"));
  Receive("korvane_mail", R"({"listMailbox": [{"id": "b"}, {"id": "c"}]})");
  Step(2);
  EXPECT_THAT(Take("korvane_mail_received", {"ids"}), testing::ElementsAre(R"(["b","c"])"));
  EXPECT_EQ(DataJsonMail::ToJsonObject(CachePvp::KorvaneMailJson()).listKorvaneMail.size(), 3u);
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

// The operator's forced purse is told again until an upload names it set, which an upload lost never does:
// the game sets one by its id once, and keeps what was earned since, where the saved game names it; a copy
// that lacks it, another device's upload, has it set again, and an older server's, which names none, sets it
// each time. Told again, it was set over the gold earned offline since.
TEST_F(Deliveries, AForcedPurseIsSetOnceByItsId) {
  CachePvp::SetCode("100001");
  const std::string lacking = PlayerDataUtil::GetPlayerProfileData().ToString();
  const auto force = [](std::string_view id) {
    Receive("force_update", fmt::format(R"({{"gold":700,"gem":-1,"vipPoint":-1,"data":""{}}})", id));
  };
  const auto earn = [] {
    CachePvp::SetGold(CacheGame::GetTotalCoin() + 100, Why_SourceSink::Server, Where_SourceSink::Other);
  };
  struct Case {
    const char* what;
    const char* id;
    bool copyBetween;
    int gold;
  };
  for (const auto& [what, id, copyBetween, gold] : {
           Case{"told again after a copy that lacks it", R"(,"id":42)", true, 700},
           Case{"an older server's", "", false, 700},
           Case{"told again", R"(,"id":41)", false, 800},
       }) {
    SCOPED_TRACE(what);
    force(id);
    ASSERT_EQ(CacheGame::GetTotalCoin(), 700);
    earn();
    if (copyBetween) TakeCopy(lacking);
    force(id);
    EXPECT_EQ(CacheGame::GetTotalCoin(), gold);
  }
  EXPECT_TRUE(PaidNotices::Holds(41));
}

}  // namespace
}  // namespace korvane
