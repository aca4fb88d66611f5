// The rows of the friends and follows popups keep their player's state in their list, against answers that
// the test gives.
#include "app/popups/popup_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "social/friends/friend_lists.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

class FriendsTest : public support::EngineTest {
 protected:
  FriendsTest() {
    LoadScene("Lounge");
    NetManager::Instance().onRequest = [this](const CSMessage& request) { sent.push_back(request); };
    CachePvp::SetCode("100001");
    Online::Edit().account.isConnectServer = true;
  }

  ~FriendsTest() override { run.reset(); }

  static void Receive(std::string_view event, std::string_view json) {
    NetManager::Receive(event, ParseJson(json).value());
  }

  static Ref<Object> Row(PopupKey key, std::string_view list, int index) {
    const Ref<Object> popup = PopupManager::Find(key);
    return popup->FindDescendant(list)->FindDescendant(fmt::format("item{}", index));
  }

  static bool Shows(const Ref<Object>& row, std::string_view part) { return row->Find(part)->IsActiveSelf(); }

  std::vector<CSMessage> sent;
};

TEST_F(FriendsTest, FollowedPlayersKeepTheirStateThroughFailuresAndAnswersForOthers) {
  PopupManager::ShowFollowPopup();
  Receive("my_follows", R"({"total":2,"players":[{"code":"7"},{"code":"8"}]})");
  Step(2);
  const auto row = [](int index) { return Row(PopupManager::POPUP_FOLLOW, "scrollWrapper", index); };
  EXPECT_TRUE(Shows(row(0), "buttonUnfollow"));
  EXPECT_TRUE(Shows(row(1), "buttonUnfollow"));

  CallPopup(row(0), "PressButtonDeny");
  EXPECT_TRUE(Shows(row(0), "buttonUnfollowDeactive"));
  EXPECT_EQ(sent.back().fields["type"], Value(1));
  Receive("follow", R"({"status":1,"type":1,"code":"7"})");
  EXPECT_TRUE(Shows(row(0), "buttonUnfollow"));

  // A success is kept for its code even by the row of another player.
  Receive("follow", R"({"type":1,"code":"8"})");
  EXPECT_TRUE(Shows(row(1), "buttonFollow"));
  const Ref<FriendshipList> list = PopupManager::Find(PopupManager::POPUP_FOLLOW)
                                       ->FindDescendant("scrollWrapper")
                                       ->GetComponent<FriendshipList>();
  EXPECT_EQ(list->dictionaryType.at("7"), 2);
  EXPECT_EQ(list->dictionaryType.at("8"), 0);
}

TEST_F(FriendsTest, OnlyTheAnsweredRequestRowReacts) {
  PopupManager::ShowFriendsRequest();
  Step();
  CallPopup(PopupManager::Find(PopupManager::POPUP_FRIENDS_REQUEST), "bClan");
  Receive("my_requests", R"({"total":2,"players":[{"code":"7"},{"code":"8","playerLevel":{"code":"NEW"}}]})");
  Step(2);
  const auto row = [](int index) { return Row(PopupManager::POPUP_FRIENDS_REQUEST, "requestList", index); };
  EXPECT_EQ(row(1)->Find("sRank")->GetComponent<Image>()->Sprite(), "PVP_rank_0");

  CallPopup(row(0), "PressButtonAccept");
  CallPopup(row(1), "PressButtonDeny");
  Receive("request_friend", R"({"type":1,"code":"7"})");
  Receive("request_friend", R"({"status":1,"message":"gone","type":2,"code":"9"})");
  EXPECT_FALSE(Shows(row(0), "buttonAccept"));
  EXPECT_TRUE(Shows(row(0), "lStatus"));
  // The failure was about another player: the denied row still waits for its own answer.
  EXPECT_FALSE(Shows(row(1), "buttonDeny"));
  EXPECT_TRUE(Shows(row(1), "fxLoading"));
}

TEST_F(FriendsTest, AChallengeGoesOnlyToTheFriendChosenSinceTheLastOpening) {
  PopupManager::ShowInviteFriendsPopup();
  Receive("my_friends", R"({"total":2,"players":[{"code":"7"},{"code":"8"}]})");
  Step(2);
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_INVITE_FRIENDS);
  const auto row = [](int index) { return Row(PopupManager::POPUP_INVITE_FRIENDS, "listWrap", index); };
  sent.clear();
  CallPopup(popup, "bSend");
  EXPECT_TRUE(sent.empty());

  CallPopup(row(0), "OnClick");
  CallPopup(row(1), "OnClick");
  EXPECT_FALSE(Shows(row(0), "sBigFrame"));
  EXPECT_TRUE(Shows(row(1), "sBigFrame"));
  CallPopup(popup, "bSend");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].event, "pvp_invite");
  EXPECT_EQ(sent[0].fields["code"], Value("8"));

  PopupManager::HideInviteFriendsPopup();
  PopupManager::ShowInviteFriendsPopup();
  EXPECT_EQ(Online::Picks().opponent, nullptr);
}

}  // namespace
}  // namespace korvane
