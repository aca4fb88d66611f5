// The server's offer of gold or gems for opening a link pays when the server confirms the player's yes. A
// second offer may come while the first's yes awaits its confirmation: each pays once, whether the server
// names the offer that it confirms or, as an older one, names none and confirms the answers in the order that
// they went.
#include <gmock/gmock.h>

#include <cstdint>
#include <string>

#include "app/popups/popup_cache.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/save/cache_game.h"
#include "core/save/player_data_util.h"
#include "core/save/settled_purchases.h"
#include "engine/base/strings.h"
#include "online/cache_pvp.h"
#include "online/protocol/notice_messages.h"
#include "online/session/net_manager.h"
#include "online/session/notices.h"
#include "online/state/online_state.h"
#include "support/temporary_folder.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

class LinkOffersTest : public support::EngineTest {
 protected:
  LinkOffersTest() { Start({.offline = false}); }

  void Start(engine::RunOptions options) {
    Restart(std::move(options));
    LoadScene("Home");
    StepSeconds(1.5f);
    CachePvp::SetCode("100001");
    NetManager::Instance().UseTestPeer();
    Online::Edit().account.isConnectServer = true;
  }

  // An id of 0 is an older server's, which names none.
  void Offer(int64_t id, int gems) {
    const std::string named = id == 0 ? "" : fmt::format(R"("id":{},)", id);
    NetManager::Receive("rating_app", ParseJson(fmt::format(R"({{{}"url":"https://example.org/","type":2,
        "amount":{},"message":"Open it"}})",
                                                            named, gems))
                                          .value());
    StepSeconds(0.5f);
  }

  void Confirm(int64_t id) {
    const std::string named = id == 0 ? "" : fmt::format(R"(,"id":{})", id);
    NetManager::Receive("rating_app_ok", ParseJson(fmt::format(R"({{"type":1{}}})", named)).value());
    StepSeconds(0.5f);
  }

  void Accept() {
    CallPopup(PopupManagerOrlen::Find(PopupManagerOrlen::POPUP_OPEN_URL), "OnClickBtnYes");
    Step();
  }
};

TEST_F(LinkOffersTest, TwoOffersAcceptedBeforeTheirConfirmationsPayEachOnce) {
  for (const auto& [first, second] : {std::pair<int64_t, int64_t>{101, 102}, {0, 0}}) {
    SCOPED_TRACE(first == 0 ? "an older server" : "offers named");
    const int gems = CacheGame::GetTotalGem();
    Offer(first, 30);
    Accept();
    Offer(second, 50);
    Accept();
    Confirm(first);
    EXPECT_EQ(CacheGame::GetTotalGem(), gems + 30);
    // Held until its own confirmation, so that a game that ends before it shows it again.
    EXPECT_TRUE(Online().account.unansweredLinkOffer);
    Confirm(second);
    EXPECT_EQ(CacheGame::GetTotalGem(), gems + 80);
    // A confirmation of a second tap on a yes pays nothing more.
    Confirm(second);
    EXPECT_EQ(CacheGame::GetTotalGem(), gems + 80);
    EXPECT_FALSE(Online().account.unansweredLinkOffer);
  }
}

// A no's confirmation ends its own offer as held, and leaves another told since, whose yes awaits its own.
TEST_F(LinkOffersTest, ANoConfirmedLeavesTheOfferToldSinceHeld) {
  for (const auto& [first, second] : {std::pair<int64_t, int64_t>{101, 102}, {0, 0}}) {
    SCOPED_TRACE(first == 0 ? "an older server" : "offers named");
    const int gems = CacheGame::GetTotalGem();
    Offer(first, 30);
    CallPopup(PopupManagerOrlen::Find(PopupManagerOrlen::POPUP_OPEN_URL), "OnClickBtnNo");
    Offer(second, 50);
    Accept();
    NetManager::Receive("rating_app_ok",
                        ParseJson(first == 0 ? R"({"type":0})" : R"({"type":0,"id":101})").value());
    StepSeconds(0.5f);
    EXPECT_TRUE(Online().account.unansweredLinkOffer);
    Confirm(second);
    EXPECT_EQ(CacheGame::GetTotalGem(), gems + 50);
    EXPECT_FALSE(Online().account.unansweredLinkOffer);
  }
}

// A connection that ends takes its answers' confirmations with it: the offer, held, is shown again after the
// next login and may be declined then, and the yes that went before confirms no later offer. An older
// server's confirmation of the next offer's yes paid the offer declined, and left the next one held, to be
// paid again.
TEST_F(LinkOffersTest, AYesWhoseConnectionEndedBeforeItsConfirmationPaysNoLaterOffer) {
  for (const auto& [first, second] : {std::pair<int64_t, int64_t>{101, 102}, {0, 0}}) {
    SCOPED_TRACE(first == 0 ? "an older server" : "offers named");
    const int gems = CacheGame::GetTotalGem();
    Offer(first, 30);
    Accept();
    PopupManagerOrlen::HidePopupOpenUrl();
    NetManager::Instance().BeginConnection();
    Notices::OfferUnansweredLinkAgain();
    Step();
    CallPopup(PopupManagerOrlen::Find(PopupManagerOrlen::POPUP_OPEN_URL), "OnClickBtnNo");
    NetManager::Receive("rating_app_ok",
                        ParseJson(first == 0 ? R"({"type":0})" : R"({"type":0,"id":101})").value());
    StepSeconds(0.5f);
    EXPECT_FALSE(Online().account.unansweredLinkOffer);
    Offer(second, 50);
    Accept();
    Confirm(second);
    EXPECT_EQ(CacheGame::GetTotalGem(), gems + 50);
    EXPECT_FALSE(Online().account.unansweredLinkOffer);
  }
}

// A second offer told after the yes to the first and before its confirmation, and the game killed then: the
// server took that yes, so the first shows again at a later login, after the second, and each pays once on
// its own yes. Only the second was held, and the first's gems were lost. The first's confirmation, where it
// comes, ends its wait.
TEST_F(LinkOffersTest, AnOfferWhoseYesWentOutlastsANewerOfferAndAKill) {
  const support::TemporaryFolder folder;
  Start({.dataFolder = folder.Path(), .offline = false});
  const int gems = CacheGame::GetTotalGem();
  Offer(101, 30);
  Accept();
  Offer(102, 50);
  Start({.dataFolder = folder.Path(), .offline = false});
  const auto login = [this] {
    NetManager::Instance().BeginConnection();
    Notices::OfferUnansweredLinkAgain();
    Step();
  };
  for (const int64_t id : {102, 101}) {
    login();
    ASSERT_TRUE(Online().account.unansweredLinkOffer);
    EXPECT_EQ(Online().account.unansweredLinkOffer->id, id);
    Accept();
    Confirm(id);
  }
  EXPECT_EQ(CacheGame::GetTotalGem(), gems + 80);
  login();
  EXPECT_FALSE(Online().account.unansweredLinkOffer);

  Offer(103, 30);
  Accept();
  Offer(104, 50);
  Confirm(103);
  EXPECT_EQ(CacheGame::GetTotalGem(), gems + 110);
  Accept();
  Confirm(104);
  login();
  EXPECT_FALSE(Online().account.unansweredLinkOffer);
  EXPECT_EQ(CacheGame::GetTotalGem(), gems + 160);
}

// An offer paid on its confirmation, and the game killed before the answer to the small update that carries
// the gems: the next run's login takes a copy of another device's upload that lacks them, and pays them
// there; a copy that names the offer paid pays nothing. The pay was held by the run alone.
TEST_F(LinkOffersTest, AnOfferPaidAndKilledBeforeItsUpdatesAnswerIsPaidInTheCopyTakenNext) {
  const support::TemporaryFolder folder;
  Start({.dataFolder = folder.Path(), .offline = false});
  const int gems = CacheGame::GetTotalGem();
  const std::string copy = PlayerDataUtil::GetPlayerProfileData().ToString();
  Offer(101, 30);
  Accept();
  Confirm(101);
  ASSERT_EQ(CacheGame::GetTotalGem(), gems + 30);
  Start({.dataFolder = folder.Path(), .offline = false});
  // The copy of another device's upload, with the purse as it held it.
  const auto take = [this](const std::string& data, int held) {
    Pvp::Player player;
    player.code = CachePvp::Code();
    player.diamond = held;
    player.data = data;
    ASSERT_TRUE(CachePvp::SetPlayerData(player, "", false));
    Step();
  };
  take(copy, gems);
  EXPECT_EQ(CacheGame::GetTotalGem(), gems + 30);
  EXPECT_TRUE(Notices::IsPaid(101));

  // A copy that names it paid, as the stored save does once the update went, holds it.
  Offer(102, 50);
  Accept();
  Confirm(102);
  const std::string named = PlayerDataUtil::GetPlayerProfileData().ToString();
  Start({.dataFolder = folder.Path(), .offline = false});
  take(named, gems + 80);
  EXPECT_EQ(CacheGame::GetTotalGem(), gems + 80);
}

// A yes whose confirmation comes once the game has signed in to another account pays nothing there, and the
// offer waits for its own account; an older server's confirmation of a yes to an offer told to that other
// account since is of that yes, which pays it once there. It paid the first account's offer into the second,
// and left the second's held, to be paid again.
TEST_F(LinkOffersTest, AYesConfirmedAfterASignInToAnotherAccountPaysThatAccountsOwnOffer) {
  for (const auto& [first, second] : {std::pair<int64_t, int64_t>{101, 102}, {0, 0}}) {
    SCOPED_TRACE(first == 0 ? "an older server" : "offers named");
    CachePvp::SetCode("100001");
    const int gems = CacheGame::GetTotalGem();
    Offer(first, 30);
    Accept();
    CachePvp::SetCode("100002");
    Confirm(first);
    EXPECT_EQ(CacheGame::GetTotalGem(), gems);
    Offer(second, 50);
    Accept();
    Confirm(second);
    EXPECT_EQ(CacheGame::GetTotalGem(), gems + 50);
    EXPECT_FALSE(Online().account.unansweredLinkOffer);
  }
}

// Two accounts on one device: an offer left unanswered by the first stays held for it while the second is
// told one of its own, and shows to the first again at its return, to be paid once there; the second's yes,
// confirmed after that return, pays nothing into the first, and its offer waits for the second in turn. The
// second's offer took the first's place, which was lost.
TEST_F(LinkOffersTest, AnOfferHeldForOneAccountOutlastsAnotherAccountsOffer) {
  const auto signInTo = [this](const char* code) {
    CachePvp::SetCode(code);
    Notices::OfferUnansweredLinkAgain();
    Step();
  };
  CachePvp::SetCode("100001");
  const int gems = CacheGame::GetTotalGem();
  Offer(101, 30);
  PopupManagerOrlen::HidePopupOpenUrl();
  CachePvp::SetCode("100002");
  Offer(102, 50);
  Accept();
  signInTo("100001");
  ASSERT_TRUE(Online().account.unansweredLinkOffer);
  EXPECT_EQ(Online().account.unansweredLinkOffer->id, 101);
  Confirm(102);
  EXPECT_EQ(CacheGame::GetTotalGem(), gems);
  Accept();
  Confirm(101);
  EXPECT_EQ(CacheGame::GetTotalGem(), gems + 30);
  signInTo("100002");
  ASSERT_TRUE(Online().account.unansweredLinkOffer);
  EXPECT_EQ(Online().account.unansweredLinkOffer->id, 102);
  Accept();
  Confirm(102);
  EXPECT_EQ(CacheGame::GetTotalGem(), gems + 80);
  EXPECT_FALSE(Online().account.unansweredLinkOffer);
  signInTo("100001");
  EXPECT_FALSE(Online().account.unansweredLinkOffer);
}

// An offer told to everyone has one id for all: another account's copy that names it paid, taken while the
// offer waits for the account that was told it, says nothing of that account's answer, and the offer stays
// held for it. The copy's list dropped it, and its own account never saw it again.
TEST_F(LinkOffersTest, AnotherAccountsCopyPayingTheSameOfferLeavesItHeldForItsOwn) {
  CachePvp::SetCode("100001");
  Offer(101, 30);
  PopupManagerOrlen::HidePopupOpenUrl();
  CachePvp::SetCode("100002");
  PaidNotices::Add(101);
  Notices::OfferUnansweredLinkAgain();
  Step();
  EXPECT_TRUE(Online().account.unansweredLinkOffer);
  EXPECT_TRUE(Notices::IsLinkOfferOfAnotherAccount());
}

}  // namespace
}  // namespace korvane
