// The invitation popup answers the invitation that it shows, whatever notice arrives while it is open.
#include "app/popups/popup_cache.h"
#include "app/popups/popup_manager.h"
#include "online/cache_pvp.h"
#include "online/protocol/player.h"
#include "online/session/net_manager.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

class PvpInviteTest : public support::EngineTest {
 protected:
  PvpInviteTest() {
    NetManager::Instance().onRequest = [this](const CSMessage& request) { sent.push_back(request); };
    LoadScene("Home");
    StepSeconds(1.5f);
    CachePvp::SetCode("500");
  }

  ~PvpInviteTest() override {
    CachePvp::cachedPlayer = nullptr;
    run.reset();
  }

  static void Receive(std::string_view event, std::string_view json) {
    NetManager::Receive(event, ParseJson(json).value());
  }

  std::vector<CSMessage> sent;
};

TEST_F(PvpInviteTest, TheAnswersNameTheShownInviterAndTheBackKeyDeclines) {
  Receive("pvp_invite", R"({"status":3,"player":{"code":"77","name":"Vex"}})");
  StepSeconds(0.5f);
  ASSERT_TRUE(PopupManager::IsInvitePopupActive());
  // A second invitation is dropped while one is shown; another notice overwrites the cached player.
  Receive("pvp_invite", R"({"status":3,"player":{"code":"88"}})");
  CachePvp::cachedPlayer = std::make_shared<Pvp::Player>(Pvp::Player{.code = "99"});
  CachePvp::typePVP = 2;
  sent.clear();
  CallPopup(PopupManager::Find(PopupManager::POPUP_INVITE), "ButtonGo");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].event, "pvp_invite_confirm");
  EXPECT_EQ(sent[0].fields["code"], Value("77"));
  EXPECT_EQ(sent[0].fields["confirm"], Value(0));
  EXPECT_EQ(CachePvp::cachedPlayer->code, "77");
  // The popup waits for the answer; a refusal closes it.
  EXPECT_TRUE(PopupManager::IsInvitePopupActive());
  Receive("pvp_invite_confirm", R"({"status":6})");
  EXPECT_FALSE(PopupManager::IsInvitePopupActive());

  StepSeconds(2);
  Receive("pvp_invite", R"({"status":3,"player":{"code":"78"}})");
  StepSeconds(0.5f);
  sent.clear();
  PopupManager::HideInvitePopup(true);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].fields["code"], Value("78"));
  EXPECT_EQ(sent[0].fields["confirm"], Value(1));
  EXPECT_FALSE(PopupManager::IsInvitePopupActive());
}

}  // namespace
}  // namespace korvane
