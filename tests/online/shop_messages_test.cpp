// The shop's records from the server: what an answer leaves out keeps what is known.
#include "online/protocol/shop_messages.h"
#include "engine/content/schema.h"
#include "online/cache_pvp.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using ShopMessagesTest = support::EngineTest;

void Receive(std::string_view event, std::string_view json) {
  NetManager::Receive(event, ParseJson(json).value());
}

TEST_F(ShopMessagesTest, TheOrderOfThePacksKeepsWhatAnAnswerLeavesOut) {
  Receive("shop", R"({"ordersGold":[6,5,4,3,2,1],"promotionsGem":[3],"serverX2PurchaseGold":1})");
  // This answer leaves out the gold orders and the gem promotions, so both lists must survive it,
  // while promotionsGold takes its new value.
  Receive("shop", R"({"status":1,"promotionsGold":[2]})");
  EXPECT_EQ(CachePvp::listOrdersGold(), std::vector({6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(CachePvp::listPromotionsGold(), std::vector({2}));
  EXPECT_EQ(CachePvp::listPromotionsGem(), std::vector({3}));
  // No answer in this test names ordersGem, so the list still reads 1 to 6.
  EXPECT_EQ(CachePvp::listOrdersGem(), std::vector({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Online().config.x2PurchaseGold, 1);
}

TEST_F(ShopMessagesTest, TheServerRaisesVipPointsButNeverLowersThem) {
  CachePvp::SetMyVipPoint(150);
  // 120 is below the 150 already held and changes nothing; the 300 sent next is above it and
  // replaces it.
  Receive("vip", R"({"vip":3,"vipPoint":120})");
  EXPECT_EQ(CachePvp::myVipPoint(), 150);
  Receive("vip", R"({"vip":5,"vipPoint":300})");
  EXPECT_EQ(CachePvp::myVipPoint(), 300);
  EXPECT_EQ(CachePvp::RestoreVip(), 0);
}

TEST_F(ShopMessagesTest, TheClanShopsStockChangesOnlyWithASuccessThatCarriesOne) {
  Receive("my_shop", R"({"shop":{"shopItems":[{"id":17,"quantity":5,"price":30}],"medal":40}})");
  ASSERT_EQ(Online().clan.listShopItem.size(), 1u);
  // Each of the four answers lacks something: a refusal with an empty list, a success without a
  // shop, a refusal without one, and a shop without shopItems. Applying the first would empty the
  // stock.
  Receive("shop_buy_item", R"({"status":4,"itemId":17,"shop":{"shopItems":[]}})");
  Receive("shop_buy_item", R"({"itemId":17})");
  Receive("my_shop", R"({"status":1})");
  Receive("shop_reset", R"({"shop":{"medal":3}})");
  ASSERT_EQ(Online().clan.listShopItem.size(), 1u);
  EXPECT_EQ(Online().clan.listShopItem[0]->id, 17);
}

TEST_F(ShopMessagesTest, AClanShopItemsRewardFollowsItsGroupOfFive) {
  // Ids 5 and 6 sit on either side of a group's edge, 36 and 40 are the ends of the last group,
  // and 0 and 41 fall outside and give 0.
  for (const auto& [id, key] :
       std::vector<std::pair<int, int>>{{5, 31}, {6, 29}, {17, 37}, {36, 13}, {40, 13}, {0, 0}, {41, 0}}) {
    EXPECT_EQ(SCShopBuyItem::RewardKeyOf(id), key) << id;
  }
}

}  // namespace
}  // namespace korvane
