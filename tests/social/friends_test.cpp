// The rows of the friends and follows popups keep their player's state in their list, against answers that
// the test gives.
#include "app/popups/popup_manager.h"
#include "engine/base/log.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/text_input.h"
#include "online/cache_pvp.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "social/friends/friend_lists.h"
#include "tests/support/engine_test.h"
#include "tests/support/toasts.h"

namespace korvane {
namespace {

class FriendsTest : public support::EngineTest {
 protected:
  FriendsTest() {
    LoadScene("Lounge");
    NetManager::Instance().onRequest = [this](const CSMessage& request) { sent.push_back(request); };
    NetManager::Instance().UseTestPeer();
    CachePvp::SetCode("100001");
    CachePvp::SetName("Ana");
    Online::Edit().account.isConnectServer = true;
  }

  ~FriendsTest() override {
    Log::SetObserver(nullptr);
    run.reset();
  }

  static void Receive(std::string_view event, std::string_view json) {
    NetManager::Receive(event, ParseJson(json).value());
  }

  static Ref<Object> Row(PopupKey key, std::string_view list, int index) {
    const Ref<Object> popup = PopupManager::Find(key);
    return popup->FindDescendant(list)->FindDescendant(fmt::format("item{}", index));
  }

  static bool Shows(const Ref<Object>& row, std::string_view part) { return row->Find(part)->IsActiveSelf(); }

  // The server says that the player found may be asked.
  static void OfferAsking() { Receive("friendship_status", R"({"friendshipStatus":{"code":"7"}})"); }

  std::vector<CSMessage> sent;
};

// The requests' list tells the debug log of each load that brings requests, and of each row that it binds.
TEST_F(FriendsTest, TheRequestsListTellsTheDebugLogOfItsLoadsAndRows) {
  std::vector<std::string> told;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Debug) told.emplace_back(line);
  });
  PopupManager::ShowFriendsRequest();
  Step();
  CallPopup(PopupManager::Find(PopupManager::POPUP_FRIENDS_REQUEST), "bClan");
  told.clear();
  Receive("my_requests", R"({"total":2,"players":[{"code":"7"},{"code":"8"}]})");
  Step(2);
  Log::SetObserver(nullptr);
  const std::vector<std::string> expected = {"OnLoadedFriendRequest",
                                             "InitTableView : 2",
                                             "InitListItemWithIndex, i : 0 - j : 0",
                                             "InitListItemWithIndex",
                                             "2 - 0",
                                             "PopulateListItemWithIndex : 0",
                                             "InitListItemWithIndex, i : 1 - j : 1",
                                             "InitListItemWithIndex",
                                             "2 - 1",
                                             "PopulateListItemWithIndex : 1"};
  // Among the session's own lines, in one run.
  const auto first = std::ranges::find(told, expected.front());
  const auto last = told.end() - first < std::ssize(expected) ? told.end() : first + std::ssize(expected);
  EXPECT_EQ(std::vector(first, last), expected);
}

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

  // A refusal that comes once the row that asked shows another player goes to the player that it named.
  CallPopup(row(1), "PressButtonAccept");
  const auto other = std::make_shared<Pvp::Player>();
  other->code = "9";
  row(1)->GetComponent<ItemFollow>()->SetData(other);
  Receive("follow", R"({"status":1,"type":0,"code":"8"})");
  EXPECT_EQ(list->dictionaryType.at("8"), 0);
  EXPECT_EQ(list->dictionaryType.at("9"), 2);
}

// The server sends the follows unasked to the player's other device when one of them changes them: the last
// unfollowed there leaves no row here under the notice that he follows no one.
TEST_F(FriendsTest, AFollowsListThatEmptiesUnaskedShowsNoRow) {
  PopupManager::ShowFollowPopup();
  Receive("my_follows", R"({"total":1,"players":[{"code":"7"}]})");
  Step(2);
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_FOLLOW);
  const Ref<Object> row = Row(PopupManager::POPUP_FOLLOW, "scrollWrapper", 0);
  ASSERT_TRUE(row->IsActiveInScene());

  Receive("my_follows", R"({"total":0,"players":[]})");
  Step(2);
  EXPECT_TRUE(popup->FindDescendant("lNoFollow")->IsActiveInScene());
  EXPECT_FALSE(row->IsActiveInScene());
}

// A report tells what the follows list was given, each row that it bound and which row was tapped.
TEST_F(FriendsTest, TheFollowsListTellsTheDebugLogItsLoadsRowsAndTaps) {
  PopupManager::ShowFollowPopup();
  std::vector<std::string> lines;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    const bool isList = line.starts_with("OnLoadedFollow") || line.starts_with("InitTableView") ||
                        line.starts_with("PopulateListItemWithIndex") || line.starts_with("Clicked item") ||
                        line.starts_with("itemClicked");
    if (level == Log::Level::Debug && isList) lines.emplace_back(line);
  });
  Receive("my_follows", R"({"total":2,"players":[{"code":"7"},{"code":"8"}]})");
  Step(2);
  CallPopup(Row(PopupManager::POPUP_FOLLOW, "scrollWrapper", 1), "OnClick");
  // An empty list is the popup's to tell, and the list is not told of it.
  Receive("my_follows", R"({"total":0,"players":[]})");
  Log::SetObserver(nullptr);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"OnLoadedFollow", "InitTableView : 2", "PopulateListItemWithIndex : 0",
                                      "PopulateListItemWithIndex : 1", "Clicked item 1", "itemClicked"}));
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
  EXPECT_TRUE(Shows(row(1), "fxLoading"));
  Receive("request_friend", R"({"type":1,"code":"7"})");
  EXPECT_FALSE(Shows(row(0), "buttonAccept"));
  EXPECT_TRUE(Shows(row(0), "lStatus"));
  // The denied row still waits for its own answer, a refusal that says why and offers the choice again.
  EXPECT_FALSE(Shows(row(1), "buttonDeny"));
  // Past the gap that the acceptance's toast keeps before the next.
  StepSeconds(0.5f);
  Receive("request_friend", R"({"status":1,"message":"That request has gone.","type":2,"code":"8"})");
  StepSeconds(0.2f);
  EXPECT_TRUE(Shows(row(1), "buttonDeny"));
  EXPECT_FALSE(Shows(row(1), "fxLoading"));
  EXPECT_NE(support::ToastsOnScreen().find("That request has gone."), std::string::npos);

  // An answer whose row shows another player by now is kept for its code, for when he is shown again.
  Receive("request_friend", R"({"type":2,"code":"9"})");
  const Ref<FriendshipList> list = PopupManager::Find(PopupManager::POPUP_FRIENDS_REQUEST)
                                       ->FindDescendant("requestList")
                                       ->GetComponent<FriendshipList>();
  EXPECT_EQ(list->dictionaryType["9"], 2);

  // A friendship that the game never asked for, as a server that tells one twice sends, is told by no toast.
  StepSeconds(3);
  Receive("request_friend", R"({"type":1,"code":"10"})");
  StepSeconds(0.3f);
  EXPECT_EQ(support::ToastsOnScreen(), "");
}

// A removal is kept for its friend's code by whichever row hears it, so that his row, scrolled away and
// back, shows him removed rather than asks again whether to remove him.
TEST_F(FriendsTest, AFriendRemovedWhileHisRowShowsAnotherStaysRemoved) {
  PopupManager::ShowFriendsRequest();
  Receive("my_friends", R"({"total":2,"players":[{"code":"7"},{"code":"8"}]})");
  Step(2);
  const auto row = [](int index) { return Row(PopupManager::POPUP_FRIENDS_REQUEST, "friendsList", index); };
  CallPopup(row(0), "bUnfriend");
  CallPopup(row(0), "bAccept");
  ASSERT_EQ(sent.back().event, "unfriend");
  Receive("unfriend", R"({"code":"9"})");
  Step();
  const Ref<FriendshipList> list = PopupManager::Find(PopupManager::POPUP_FRIENDS_REQUEST)
                                       ->FindDescendant("friendsList")
                                       ->GetComponent<FriendshipList>();
  EXPECT_EQ(list->dictionaryType["9"], 2);
  EXPECT_FALSE(Shows(row(0), "unfriendSuccess"));
  Receive("unfriend", R"({"code":"7"})");
  EXPECT_TRUE(Shows(row(0), "unfriendSuccess"));
}

// A refusal of a row's action is told as each row tells it: a follow's gives the button back without a word,
// an answer to a request says why for as long as a failure toast stays, and a removal says why briefly.
TEST_F(FriendsTest, ARowsRefusalIsToldForItsOwnTime) {
  const struct {
    std::function<void()> open;
    PopupKey popup;
    std::string_view list;
    std::string_view listEvent;
    std::vector<std::string_view> presses;
    std::string_view answerEvent;
    bool shownAtOnce;
    bool shownAfterASecondAndAHalf;
  } cases[] = {
      {[] { PopupManager::ShowFollowPopup(); },
       PopupManager::POPUP_FOLLOW,
       "scrollWrapper",
       "my_follows",
       {"PressButtonDeny"},
       "follow",
       false,
       false},
      {[] { PopupManager::ShowFriendsRequest(); },
       PopupManager::POPUP_FRIENDS_REQUEST,
       "friendsList",
       "my_friends",
       {"bUnfriend", "bAccept"},
       "unfriend",
       true,
       false},
      {[this] {
         PopupManager::ShowFriendsRequest();
         Step();
         CallPopup(PopupManager::Find(PopupManager::POPUP_FRIENDS_REQUEST), "bClan");
       },
       PopupManager::POPUP_FRIENDS_REQUEST,
       "requestList",
       "my_requests",
       {"PressButtonAccept"},
       "request_friend",
       true,
       true},
  };
  for (const auto& each : cases) {
    each.open();
    Receive(each.listEvent, R"({"total":1,"players":[{"code":"7"}]})");
    Step(2);
    const Ref<Object> row = Row(each.popup, each.list, 0);
    for (const std::string_view press : each.presses)
      CallPopup(row, press);
    Receive(each.answerEvent, R"({"status":1,"message":"Not now.","type":1,"code":"7"})");
    StepSeconds(0.3f);
    EXPECT_EQ(support::ToastsOnScreen() == "Not now.", each.shownAtOnce) << each.answerEvent;
    StepSeconds(1.2f);
    EXPECT_EQ(support::ToastsOnScreen() == "Not now.", each.shownAfterASecondAndAHalf) << each.answerEvent;
    StepSeconds(2);
  }
}

// A list asked for offline stops its wait and says why.
TEST_F(FriendsTest, AListOpenedOfflineStopsItsWaitAndSaysSo) {
  Online::Edit().account.isConnectServer = false;
  PopupManager::ShowFriendsRequest();
  StepSeconds(0.3f);
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_FRIENDS_REQUEST);
  EXPECT_FALSE(popup->FindDescendant("fxloading")->IsActiveSelf());
  EXPECT_NE(support::ToastsOnScreen().find(Localize("notifi_pvp_disconnect_server")), std::string::npos);
}

// A list that the server refuses stops its wait and says why, as one asked for offline does: the wait turned
// for as long as the popup stayed open.
TEST_F(FriendsTest, AListRefusedStopsItsWaitAndSaysWhy) {
  struct Case {
    void (*show)();
    PopupKey popup;
    std::string_view event;
    std::string_view wait;
  };
  const Case cases[] = {
      {PopupManager::ShowFollowPopup, PopupManager::POPUP_FOLLOW, "my_follows", "loading"},
      {PopupManager::ShowFriendsRequest, PopupManager::POPUP_FRIENDS_REQUEST, "my_friends", "fxloading"},
      {PopupManager::ShowInviteFriendsPopup, PopupManager::POPUP_INVITE_FRIENDS, "my_friends", "fxloading"},
  };
  for (const Case& refused : cases) {
    SCOPED_TRACE(refused.popup.name);
    refused.show();
    Step();
    const Ref<Object> wait = PopupManager::Find(refused.popup)->FindDescendant(refused.wait);
    ASSERT_TRUE(wait->IsActiveSelf());
    Receive(refused.event, R"({"status":1,"message":"Not now."})");
    StepSeconds(0.3f);
    EXPECT_FALSE(wait->IsActiveSelf());
    EXPECT_NE(support::ToastsOnScreen().find("Not now."), std::string::npos);
    PopupManager::Find(refused.popup)->SetActive(false);
    StepSeconds(2);
  }
}

// Looking a pilot up offline says so and offers the search again, instead of waiting for ever.
TEST_F(FriendsTest, AFindOfflineSaysSoAndOffersTheSearchAgain) {
  PopupManager::ShowFriendsRequest();
  Step();
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_FRIENDS_REQUEST);
  CallPopup(popup, "bSend");
  popup->FindDescendant("inputFindMember")->GetComponent<TextInput>()->SetText("7");
  Online::Edit().account.isConnectServer = false;
  CallPopup(popup, "bFindMemberInvite");
  StepSeconds(0.3f);
  EXPECT_NE(support::ToastsOnScreen().find(Localize("notifi_pvp_disconnect_server")), std::string::npos);
  EXPECT_TRUE(popup->FindDescendant("buttonFindInviteMember")->IsActiveSelf());
  EXPECT_EQ(std::ranges::count(sent, std::string("player_info"), &CSMessage::event), 0);
}

// A look-up's answer fills the find panel only while it is the panel's last look-up: once the ID has been
// typed over, or the panel closed and opened again, the pilot that it finds is not offered to befriend.
TEST_F(FriendsTest, ALookUpLeftBehindFindsNoPilot) {
  PopupManager::ShowFriendsRequest();
  Step();
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_FRIENDS_REQUEST);
  const Ref<TextInput> input = popup->FindDescendant("inputFindMember")->GetComponent<TextInput>();
  const Ref<Object> found = popup->FindDescendant("itemInviteMember");
  const std::vector<std::vector<const char*>> leavings = {{"OnChangeInputInviteMember"}, {"bBack", "bSend"}};
  for (const auto& leave : leavings) {
    SCOPED_TRACE(leave.front());
    CallPopup(popup, "bSend");
    input->SetText("7");
    CallPopup(popup, "bFindMemberInvite");
    for (const char* operation : leave)
      CallPopup(popup, operation);
    Receive("player_info", R"({"player":{"code":"7","name":"Bo"}})");
    EXPECT_FALSE(found->IsActiveSelf());

    input->SetText("7");
    CallPopup(popup, "bFindMemberInvite");
    Receive("player_info", R"({"player":{"code":"7","name":"Bo"}})");
    EXPECT_TRUE(found->IsActiveSelf());
    CallPopup(popup, "bBack");
  }
}

// The find panel's request: offline it says so and sends nothing; the button waits for the answer, a
// refusal says why and offers it again, and only the answer shows the request sent.
TEST_F(FriendsTest, AFriendRequestIsShownSentOnlyByItsAnswer) {
  PopupManager::ShowFriendsRequest();
  Step();
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_FRIENDS_REQUEST);
  CallPopup(popup, "bSend");
  popup->FindDescendant("inputFindMember")->GetComponent<TextInput>()->SetText("7");
  CallPopup(popup, "bFindMemberInvite");
  Receive("player_info", R"({"player":{"code":"7","name":"Bo"}})");
  Receive("friendship_status", R"({"friendshipStatus":{"code":"7"}})");
  const auto canAsk = [&] { return popup->FindDescendant("buttonAddFriends")->IsActiveSelf(); };
  const auto disabledText = [&] {
    return popup->FindDescendant("labelAddFriendsDeactive")->GetComponent<Label>()->Text();
  };
  const auto asks = [&] {
    return std::ranges::count(sent, std::string("request_friend"), &CSMessage::event);
  };
  ASSERT_TRUE(canAsk());

  struct Case {
    const char* answer;  // nothing: offline
    std::string toast;
    bool canAskAfter;
  };
  const Case cases[] = {
      {nullptr, Localize("notifi_pvp_disconnect_server"), true},
      {R"({"status":1,"message":"Wait for some answers first.","type":0,"code":"7"})",
       "Wait for some answers first.", true},
      {R"({"status":22,"type":0,"code":"7"})", Localize("friends_asked_already"), false},
      {R"({"type":0,"code":"7"})", Localize("request_sent"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast);
    Online::Edit().account.isConnectServer = c.answer != nullptr;
    OfferAsking();
    const auto before = asks();
    CallPopup(popup, "bAddFriend");
    EXPECT_EQ(asks(), before + (c.answer ? 1 : 0));
    if (c.answer) {
      EXPECT_FALSE(canAsk());
      Receive("request_friend", c.answer);
    }
    StepSeconds(0.5f);
    EXPECT_EQ(canAsk(), c.canAskAfter);
    EXPECT_NE(support::ToastsOnScreen().find(c.toast), std::string::npos) << support::ToastsOnScreen();
    // The request sent looks as it does from a profile.
    if (c.toast == Localize("request_sent")) EXPECT_EQ(support::ToastLook(c.toast), "titler_BG_glow4");
    StepSeconds(3);
  }
  EXPECT_EQ(disabledText(), Localize("request_sent"));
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
