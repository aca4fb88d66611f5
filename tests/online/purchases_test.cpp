// The ids of the purchases that await their answers, without a server.
#include "online/session/purchases.h"

#include <algorithm>

#include "core/save/settled_purchases.h"
#include "engine/storage/storage.h"
#include "online/cache_pvp.h"
#include "online/protocol/events.h"
#include "online/protocol/shop_messages.h"
#include "support/temporary_folder.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

class PurchasesTest : public support::EngineTest {
 protected:
  PurchasesTest() { Relaunch(); }

  // A run on the device's saved game, whose own player is logged in.
  void Relaunch() {
    Restart({.dataFolder = device.Path()});
    CachePvp::SetCode("100001");
  }

  static std::string Named(const CSMessage& request) {
    CSMessage sent = request;
    Purchases::Name(sent, sent.GetEvent());
    return sent.fields["purchaseId"].AsText();
  }

  static std::vector<std::string> Resent(const std::vector<std::string>* settledBefore = nullptr) {
    std::vector<std::string> ids;
    for (const Purchases::Resend& resend : Purchases::TakeForResending(settledBefore))
      ids.push_back(resend.request.fields["purchaseId"].AsText());
    return ids;
  }

  static CSMessage Restock() { return CSShopReset{}.Encode(); }
  static CSMessage Buy(int item) { return CSShopBuyItem{.itemId = item}.Encode(); }

  support::TemporaryFolder device{support::TemporaryFolder::Place::Memory};
};

// An id names one tap: asked again while awaited, the same; once settled, the same fields are a new purchase.
// Its settling is stored with the frame whose handler took the answer: a kill before that frame's end loses
// both, and the purchase is sent again.
TEST_F(PurchasesTest, AnIdIsKeptWhileItsAnswerIsAwaitedAndSettledWithItsFrame) {
  const std::string first = Named(Restock());
  EXPECT_EQ(Named(Restock()), first);
  const std::string other = Named(Buy(1));
  EXPECT_NE(other, first);
  EXPECT_EQ(Purchases::Settle(first, Events::SHOP_RESET), Purchases::Answer::Asked);
  EXPECT_EQ(Purchases::Settle(first, Events::SHOP_RESET), Purchases::Answer::Repeat);
  Storage::Abandon();
  Relaunch();
  EXPECT_EQ(Resent(), std::vector<std::string>({first, other}));
  EXPECT_EQ(Purchases::Settle(first, Events::SHOP_RESET), Purchases::Answer::SentAgain);
  Step(3);
  Storage::Abandon();
  Relaunch();
  EXPECT_EQ(Resent(), std::vector<std::string>({other}));
  EXPECT_NE(Named(Restock()), first);
}

// Sent again after a login, an answer has no tap waiting, until a tap asks for the same purchase again. Only
// the account that logged in is sent its purchases.
TEST_F(PurchasesTest, APurchaseSentAgainIsAnsweredAsSuchUnlessATapAsksForItAgain) {
  const std::string restock = Named(Restock());
  const std::string buy = Named(Buy(2));
  CachePvp::SetCode("100002");
  const std::string others = Named(Buy(2));
  EXPECT_NE(others, buy);
  CachePvp::SetCode("100001");
  EXPECT_EQ(Resent(), std::vector<std::string>({restock, buy}));
  EXPECT_EQ(Named(Buy(2)), buy);
  EXPECT_EQ(Purchases::Settle(restock, Events::SHOP_RESET), Purchases::Answer::SentAgain);
  EXPECT_EQ(Purchases::Settle(buy, Events::SHOP_BUY_ITEM), Purchases::Answer::Asked);
}

// The server keeps the answers of an account's newest purchases: one that never had its answer is given up
// once as many have been named after it, answered or not, and not before.
TEST_F(PurchasesTest, AnAwaitedPurchaseIsGivenUpOnceTheServerMayHaveForgottenIt) {
  const std::string lost = Named(Restock());
  for (int item = 1; item < Purchases::kServerKept; ++item)
    Purchases::Settle(Named(Buy(item)), Events::SHOP_BUY_ITEM);
  EXPECT_EQ(Resent(), std::vector<std::string>({lost}));
  Purchases::Settle(Named(Buy(Purchases::kServerKept)), Events::SHOP_BUY_ITEM);
  EXPECT_TRUE(Resent().empty());
  TakeFaults();
}

// A claim that the server tells of was granted under another device's login, whose answers the server keeps
// apart, and sending it again adds none to this game's: it gives up none of this game's own purchases sooner.
TEST_F(PurchasesTest, AClaimToldByTheServerGivesUpNoneOfThisGamesOwn) {
  const std::string lost = Named(Restock());
  for (int item = 1; item < Purchases::kServerKept; ++item)
    Purchases::Settle(Named(Buy(item)), Events::SHOP_BUY_ITEM);
  const Value code = Value::Map{{"giftcode", "TOLD2030"}, {"action", "check"}};
  ASSERT_TRUE(Purchases::Adopt(Events::GIFT_CODE, code, "told"));
  EXPECT_EQ(Resent(), std::vector<std::string>({lost}));
  EXPECT_EQ(Purchases::Settle(lost, Events::SHOP_RESET), Purchases::Answer::SentAgain);
  EXPECT_EQ(Purchases::Settle("told", Events::GIFT_CODE), Purchases::Answer::SentAgain);
}

// A told claim's name takes its place in the saved game's list of those held, which keeps as many as the
// server keeps answers of this login's own: it pushes out the oldest there, one of this game's own that its
// login's answer still keeps. That one is held still: sent again after a login, asked for under its id by a
// tap of the same request, or taken as the server tells of a claim of this game's tapping, it was answered as
// the first time, and its goods taken a second time, free.
TEST_F(PurchasesTest, APurchaseWhoseNameAToldClaimPushesOutIsHeldStill) {
  std::vector<std::string> own;
  for (int item = 1; item <= Purchases::kServerKept; ++item) {
    own.push_back(Named(Buy(item)));
    EXPECT_EQ(Purchases::Settle(own.back(), Events::SHOP_BUY_ITEM), Purchases::Answer::Asked);
  }
  const std::string first = own[0];
  const std::string second = own[1];
  for (const std::string told : {"told", "told again"}) {
    ASSERT_TRUE(
        Purchases::Adopt(Events::GIFT_CODE, Value::Map{{"giftcode", told}, {"action", "check"}}, told));
    EXPECT_EQ(Purchases::Settle(told, Events::GIFT_CODE), Purchases::Answer::SentAgain);
  }
  ASSERT_FALSE(SettledPurchases::Holds(first));
  ASSERT_FALSE(SettledPurchases::Holds(second));
  Step(3);
  Storage::Abandon();
  Relaunch();
  EXPECT_TRUE(Resent().empty());
  EXPECT_FALSE(Purchases::Adopt(Events::SHOP_BUY_ITEM, Value::Map{{"itemId", 1}}, first));
  EXPECT_EQ(Purchases::Settle(second, Events::SHOP_BUY_ITEM), Purchases::Answer::Repeat);
  EXPECT_NE(Named(Buy(1)), first);
}

// The one that a told claim pushed out is held only by a copy that comes from this game's saved game since:
// one that names what pushed it out. Another device's copy, which lacks the ones after it, lacks it too, and
// it goes again with them, as at the next login, where the server answers it as the first time.
TEST_F(PurchasesTest, APurchasePushedOutGoesAgainWithACopyThatLacksWhatPushedItOut) {
  std::vector<std::string> own;
  for (int item = 1; item <= Purchases::kServerKept; ++item) {
    own.push_back(Named(Buy(item)));
    Purchases::Settle(own.back(), Events::SHOP_BUY_ITEM);
  }
  ASSERT_TRUE(
      Purchases::Adopt(Events::GIFT_CODE, Value::Map{{"giftcode", "told"}, {"action", "check"}}, "told"));
  EXPECT_EQ(Purchases::Settle("told", Events::GIFT_CODE), Purchases::Answer::SentAgain);
  ASSERT_FALSE(SettledPurchases::Holds(own[0]));
  // A copy of this game's own since, as a login takes it after another device charged the stored save.
  const std::vector<std::string> before = SettledPurchases::Ids();
  SettledPurchases::Replace(before);
  EXPECT_TRUE(Resent(&before).empty());
  EXPECT_TRUE(Resent().empty());
  SettledPurchases::Replace({"theirs"});
  std::vector<std::string> dropped = own;
  dropped.push_back("told");
  EXPECT_EQ(Resent(&before), dropped);
  dropped.pop_back();
  EXPECT_EQ(Resent(), dropped);
}

// A told claim whose name a later one and this game's own pushed out, and which the server tells again while
// this game has named fewer of its own since than it keeps, is taken no second time while the saved game
// holds what pushed it out, and again with a copy that lacks that.
TEST_F(PurchasesTest, AToldClaimPushedOutIsTakenAgainOnlyWithACopyThatLacksWhatPushedItOut) {
  const auto told = [](const std::string& id) {
    return Purchases::Adopt(Events::GIFT_CODE, Value::Map{{"giftcode", id}, {"action", "check"}}, id);
  };
  for (const std::string id : {"first", "second"}) {
    ASSERT_TRUE(told(id));
    EXPECT_EQ(Purchases::Settle(id, Events::GIFT_CODE), Purchases::Answer::SentAgain);
  }
  for (int item = 1; item < Purchases::kServerKept; ++item)
    Purchases::Settle(Named(Buy(item)), Events::SHOP_BUY_ITEM);
  ASSERT_FALSE(SettledPurchases::Holds("first"));
  EXPECT_FALSE(told("first"));
  EXPECT_EQ(Purchases::Settle("first", Events::GIFT_CODE), Purchases::Answer::Repeat);
  SettledPurchases::Replace({"theirs"});
  EXPECT_TRUE(told("first"));
  EXPECT_EQ(Purchases::Settle("first", Events::GIFT_CODE), Purchases::Answer::SentAgain);
}

// A told claim whose answer is lost again goes again only as the server tells of it again, which it does
// while it keeps the answer: the device that granted it may push that answer out with its newer purchases,
// and a clan shop's offer sent again then would be bought and paid anew. A told claim is not one of this
// game's own for a login's sending, nor does a tap of its own that the server tells of go twice.
TEST_F(PurchasesTest, AToldClaimGoesAgainOnlyAsTheServerTellsOfIt) {
  const Value offer = Value::Map{{"itemId", 3}};
  ASSERT_TRUE(Purchases::Adopt(Events::SHOP_BUY_ITEM, offer, "told"));
  Storage::Abandon();
  Relaunch();
  EXPECT_TRUE(Resent().empty());
  const std::optional<Purchases::Resend> again = Purchases::Adopt(Events::SHOP_BUY_ITEM, offer, "told");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->request.fields["purchaseId"].AsText(), "told");
  EXPECT_EQ(again->request.fields["itemId"].AsInt(), 3);
  EXPECT_EQ(Purchases::Settle("told", Events::SHOP_BUY_ITEM), Purchases::Answer::SentAgain);
  EXPECT_FALSE(Purchases::Adopt(Events::SHOP_BUY_ITEM, offer, "told"));
  // A copy taken that drops it lacks what its answer, which came lately, granted: it goes again at once.
  Step(3);
  const std::vector<std::string> before = SettledPurchases::Ids();
  SettledPurchases::Replace({});
  EXPECT_EQ(Resent(&before), std::vector<std::string>({"told"}));

  const std::string own = Named(Buy(4));
  EXPECT_FALSE(Purchases::Adopt(Events::SHOP_BUY_ITEM, Value::Map{{"itemId", 4}}, own));
  EXPECT_EQ(Resent(), std::vector<std::string>({own}));
}

// A copy of the saved game taken from the server, uploaded by another device whose upload won, lacks what
// this game's purchases granted since, unless it names them: those are awaited again, while the server keeps
// their answers, and each is taken once more. Sent again as the copy is taken, they are those that it
// dropped: one asked for meanwhile waits for its own answer.
TEST_F(PurchasesTest, APurchaseThatATakenCopyDoesNotNameIsAwaitedAgain) {
  const std::string gift = Named(Restock());
  const std::string held = Named(Buy(1));
  Purchases::Settle(gift, Events::SHOP_RESET);
  Purchases::Settle(held, Events::SHOP_BUY_ITEM);
  Step(3);
  EXPECT_TRUE(Resent().empty());
  SettledPurchases::Replace({"elsewhere", held});
  EXPECT_EQ(Resent(), std::vector<std::string>({gift}));
  EXPECT_EQ(Purchases::Settle(gift, Events::SHOP_RESET), Purchases::Answer::SentAgain);
  EXPECT_EQ(Purchases::Settle(gift, Events::SHOP_RESET), Purchases::Answer::Repeat);
  Step(3);
  Storage::Abandon();
  Relaunch();
  EXPECT_TRUE(Resent().empty());
  const std::string asked = Named(Buy(1000));
  const std::vector<std::string> before = SettledPurchases::Ids();
  SettledPurchases::Replace({held});
  EXPECT_EQ(Resent(&before), std::vector<std::string>({gift}));
  Purchases::Settle(gift, Events::SHOP_RESET);
  Purchases::Settle(asked, Events::SHOP_BUY_ITEM);

  for (int item = 2; item <= Purchases::kServerKept + 1; ++item)
    Purchases::Settle(Named(Buy(item)), Events::SHOP_BUY_ITEM);
  SettledPurchases::Replace({});
  const std::vector<std::string> awaited = Resent();
  EXPECT_EQ(std::ssize(awaited), Purchases::kServerKept);
  for (const std::string& old : {gift, held, asked})
    EXPECT_EQ(std::ranges::count(awaited, old), 0);
}

}  // namespace
}  // namespace korvane
