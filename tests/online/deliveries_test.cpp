// The server keeps a given card and a letter until the game reports that it has stored them; the report
// goes once the store has reached the disk, and a delivery that comes again is taken once.
#include "core/save/sorn/cards.h"
#include "engine/content/schema.h"
#include "meta/catalog/korvane_mail.h"
#include "online/cache_pvp.h"
#include "online/session/net_manager.h"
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
