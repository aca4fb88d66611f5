// The card shop online: what it asks the server for, and what it shows of the answers.
#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/base/value.h"
#include "engine/content/template.h"
#include "meta/shop/cards/popup_random_card.h"
#include "online/cache_pvp.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "tests/support/engine_test.h"
#include "tests/support/purchase_answers.h"

namespace korvane {
namespace {

class CardShopTest : public support::EngineTest {
 protected:
  CardShopTest() {
    NetManager::Instance().onRequest = [this](const CSMessage& request) {
      sent.push_back(request);
      purchases.Note(request);
    };
    LoadScene("Home");
    StepSeconds(1.5f);
    NetManager::Instance().UseTestPeer();
    Online::Edit().account.isConnectServer = true;
    CachePvp::SetGem(500, Why_SourceSink::Test, Where_SourceSink::Test);
  }

  int Count(std::string_view event) const {
    return static_cast<int>(std::ranges::count(sent, event, &CSMessage::event));
  }

  void Receive(std::string_view event, std::string_view json) {
    NetManager::Receive(event, purchases.Answer(event, ParseJson(json).value()));
    Step();
  }

  std::vector<CSMessage> sent;
  support::PurchaseAnswers purchases;
};

// A card bought from a stock that has gone since (a restock on another device before the answer came) is
// granted from the answer's stock, and the shop asks for the stock that stands rather than show the gone one.
TEST_F(CardShopTest, ACardBoughtFromAStockThatIsGoneAsksForTheStockThatStands) {
  const Ref<Object> shop = Instantiate(Template::Named("shop/random_cards"));
  Step();
  ASSERT_EQ(Count("my_random_shop"), 1);
  Receive("my_random_shop", R"({"shop":{"shopItems":[{"id":1,"name":"Gold","quantity":50,"price":5}],)"
                            R"("resetPrice":10,"resetRemain":3,"timeToReset":600}})");
  shop->GetComponent<PopupRandomCard>()->Buy(1);
  ASSERT_EQ(Count("random_shop_buy_item"), 1);
  Receive("random_shop_buy_item",
          R"({"itemId":1,"stockGone":true,"randomShop":{"shopItems":[{"id":1,"name":"Gold","quantity":50,)"
          R"("price":5,"soldOut":true}],"resetPrice":10,"resetRemain":2,"timeToReset":600}})");
  EXPECT_EQ(Count("my_random_shop"), 2);
  EXPECT_EQ(CachePvp::GetGem(), 495);
}

}  // namespace
}  // namespace korvane
