// The profile popups, filled from records that the test makes: another player's saved game is his own
// upload, so nothing in it is trusted.
#include "app/popups/popup_manager.h"
#include "engine/base/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/session/login.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "online/state/player.h"
#include "social/profiles/popup_show_profile.h"
#include "social/profiles/profile_parts.h"
#include "social/pvp/pvp_faces.h"
#include "social/social_manager.h"
#include "tests/support/engine_test.h"
#include "tests/support/toasts.h"

namespace korvane {
namespace {

class ProfilesTest : public support::EngineTest {
 protected:
  ProfilesTest() {
    LoadScene("Lounge");
    NetManager::Instance().onRequest = [](const CSMessage&) {};
    CachePvp::SetCode("100001");
    CachePvp::SetName("Ace");
  }

  ~ProfilesTest() override {
    Log::SetObserver(nullptr);
    run.reset();
  }

  static std::shared_ptr<Pvp::Player> Other(std::string data, std::string code = "200002") {
    auto player = std::make_shared<Pvp::Player>();
    player->code = std::move(code);
    player->name = "Other";
    player->data = std::move(data);
    player->levelValue = 15040004009000000;
    player->playerLevel = Pvp::PlayerLevel{.code = "SILVER", .name = "II", .elo = 1234};
    return player;
  }

  Ref<Object> Show(const std::shared_ptr<Pvp::Player>& player, bool onTop = false) {
    onTop ? PopupManager::ShowProfilePopupOnTop(player) : PopupManager::ShowProfilePopup(player);
    StepSeconds(0.3f);
    return PopupManager::Find(onTop ? PopupManager::POPUP_PROFILE_ON_TOP : PopupManager::POPUP_PROFILE);
  }

  // The first step is found anywhere in the popup, the others below it.
  static Ref<Object> At(const Ref<Object>& popup, std::string_view path) {
    const size_t slash = path.find('/');
    const Ref<Object> first = popup->FindDescendant(path.substr(0, slash));
    return slash == std::string_view::npos ? first : first->Find(path.substr(slash + 1));
  }
  static std::string Text(const Ref<Object>& popup, std::string_view path) {
    return At(popup, path)->GetComponent<Label>()->PlainText();
  }
  static std::string Sprite(const Ref<Object>& popup, std::string_view path) {
    return At(popup, path)->GetComponent<Image>()->Sprite();
  }
  static bool Shows(const Ref<Object>& popup, std::string_view path) {
    return At(popup, path)->IsActiveInScene();
  }

  static void Answer(std::string_view event, std::string_view json) {
    NetManager::Receive(event, ParseJson(json).value());
  }
};

TEST_F(ProfilesTest, AnotherPlayersDevicesRanksAndEnginesAreShownWithinTheirLists) {
  const Ref<Object> popup = Show(Other(R"({"listAirCraft":[1,1,0,0,0,0,1],"listRankPlane":[10,0],
      "listLevelPlane":[150],"listWingman":[0,1],"listRankWingman":[1,12],"listLevelWingmanNew":[0,30],
      "chosenEngines":[1,2,1],"listEnginesType1":["13_10_5_1_1"],"listEnginesType2":["x"],"selectedShip":1})"));
  EXPECT_EQ(Text(popup, "lLevel"), "Level: 14, 3, 0");
  EXPECT_EQ(Text(popup, "lStars"), "Stars: 40, 9, 0");
  EXPECT_EQ(Text(popup, "lPlaneValue"), "3/10");
  EXPECT_EQ(Text(popup, "lDroneValue"), "1/9");
  EXPECT_EQ(Text(popup, "lWingValue"), "0/5");
  // Ship 1 of rank 10: the picture of rank 7 and the badge of rank 10; ship 2 has no rank, nor ship 6 a
  // level.
  EXPECT_EQ(Sprite(popup, "groupPlane/Slot1/Picture"), "aircraft1_e7_idle_0");
  EXPECT_EQ(Sprite(popup, "groupPlane/Slot1/Badge"), "hangar_rank_new_X3");
  EXPECT_EQ(Text(popup, "groupPlane/Slot1/Level"), "150");
  EXPECT_EQ(Sprite(popup, "groupPlane/Slot2/Picture"), "aircraft2_e1_idle_0");
  EXPECT_EQ(Text(popup, "groupPlane/Slot5/Level"), "0");
  EXPECT_EQ(Sprite(popup, "groupDrone/Slot2/Badge"), "hangar_rank_X");
  EXPECT_TRUE(Shows(popup, "groupDrone/Slot3/Locked"));

  EXPECT_EQ(Text(popup, "listEngine/Engine1/StarsValue"), "10");
  EXPECT_EQ(Sprite(popup, "listEngine/Engine1/Background"), "BG_slot_R5");
  EXPECT_FALSE(Shows(popup, "listEngine/Engine2/Icon"));
  EXPECT_FALSE(Shows(popup, "listEngine/Engine3/Icon"));
  EXPECT_EQ(Sprite(popup, "listEngine/Engine3/Background"), "Engine_slot3");
  EXPECT_TRUE(Shows(popup, "listEngine/Engine4"));
  EXPECT_EQ(Text(popup, "lRank").find("II"), Text(popup, "lRank").size() - 2);
  EXPECT_EQ(Sprite(popup, "sRank"), "PVP_rank_2");
}

// Another player's engines are his upload's texts: one whose picture or rarity the game lacks shows as the
// type's empty slot, as one that does not read does.
TEST_F(ProfilesTest, AnotherPlayersEngineThatNamesNoPictureShowsAnEmptySlot) {
  const Ref<Object> popup = Show(Other(R"({"chosenEngines":[1,1,1,1,1],"listEnginesType1":["999_10_5_1_1"],
      "listEnginesType2":["13_10_99_2_2"],"listEnginesType3":["13_10_0_3_3"],"listEnginesType4":["13_10_-7_4_4"],
      "listEnginesType5":["_10_5_5_5"],"selectedShip":1})"));
  for (int type = 1; type <= 5; ++type) {
    const std::string slot = fmt::format("listEngine/Engine{}/", type);
    EXPECT_FALSE(Shows(popup, slot + "Icon")) << type;
    EXPECT_EQ(Sprite(popup, slot + "Background"), fmt::format("Engine_slot{}", type)) << type;
    EXPECT_EQ(Text(popup, slot + "StarsValue"), "") << type;
  }
}

TEST_F(ProfilesTest, AProfileThatDoesNotReadOwnsNothing) {
  const std::shared_ptr<Pvp::Player> player = Other("not a saved game");
  player->levelValue = -5;
  player->playerLevel = Pvp::PlayerLevel{.code = "WOOD", .name = "IV"};
  Ref<Object> popup = Show(player);
  EXPECT_EQ(Text(popup, "lPlaneValue"), "0/10");
  EXPECT_EQ(Text(popup, "lLevel"), "Level: 0, 0, 0");
  EXPECT_FALSE(Shows(popup, "listEngine/Engine1"));
  EXPECT_EQ(Sprite(popup, "sRank"), "PVP_rank_0");
  EXPECT_EQ(Text(popup, "lRank"), "unknown IV");

  player->playerLevel.reset();
  popup = Show(player);
  EXPECT_EQ(Text(popup, "lRank"), "");
  EXPECT_EQ(Text(popup, "lElo"), "");
  EXPECT_FALSE(Shows(popup, "sRank"));
}

// Answers about another player than the one shown leave the buttons alone.
TEST_F(ProfilesTest, FriendAndFollowAnswersChangeOnlyTheirPlayersProfile) {
  const Ref<Object> popup = Show(Other("{}"));
  Answer("friendship_status",
         R"({"friendshipStatus":{"code":"200002","isFriend":false,"isFollowing":false}})");
  EXPECT_TRUE(Shows(popup, "buttonAddFriends"));
  EXPECT_TRUE(Shows(popup, "buttonFollow"));

  Answer("request_friend", R"({"status":23,"code":"300003"})");
  Answer("follow", R"({"status":0,"type":0,"code":"300003"})");
  EXPECT_TRUE(Shows(popup, "buttonAddFriends"));
  EXPECT_FALSE(Shows(popup, "buttonUnfollow"));

  Answer("request_friend", R"({"status":23,"code":"200002"})");
  Answer("follow", R"({"status":0,"type":0,"code":"200002"})");
  EXPECT_TRUE(Shows(popup, "buttonFriend"));
  EXPECT_TRUE(Shows(popup, "buttonUnfollow"));
  EXPECT_FALSE(Shows(popup, "buttonAddFriends"));
}

TEST_F(ProfilesTest, TheCopyOnTopTakesThePlayersWhileItIsOpen) {
  const Ref<Object> beneath = Show(Other("{}", "200002"));
  const Ref<Object> onTop = Show(Other("{}", "300003"), true);
  EXPECT_EQ(Text(onTop, "lId"), "ID: 300003");
  PopupManager::ShowProfilePopup(Other("{}", "400004"));
  EXPECT_EQ(Text(beneath, "lId"), "ID: 200002");
  PopupManager::HideProfilePopupOnTop();
  PopupManager::ShowProfilePopup(Other("{}", "400004"));
  EXPECT_EQ(Text(beneath, "lId"), "ID: 400004");
}

// During the mega tournament's live score, the copy on top shows the own league of the tournament, but
// another player's record shows his 1v1 league.
TEST_F(ProfilesTest, TheLiveScoreShowsTheOwnMegaLeagueOnTop) {
  CachePvp::SetPlayerLevel(Pvp::PlayerLevel{.code = "BRONZE", .name = "III", .elo = 1000});
  CachePvp::SetMegaPlayerLevel(Pvp::PlayerLevel{.code = "GOLD", .name = "I", .elo = 1500});
  Online::Picks().LoadLiveScore = 1;
  const Ref<Object> own = Show(nullptr, true);
  EXPECT_EQ(Text(own, "lElo"), "Elo: 1.500");
  PopupManager::HideProfilePopupOnTop();
  EXPECT_EQ(Text(Show(Other("{}"), true), "lElo"), "Elo: 1.234");
}

// The own profile asks for its friend counters again once the social network's friends are uploaded, and
// after a logout it shows the code, the default picture and the button to link again.
TEST_F(ProfilesTest, TheOwnProfileFollowsTheSocialNetworksUploadAndLogout) {
  // Online, where the requests go.
  NetManager::Instance().UseTestPeer();
  Online::Edit().account.isConnectServer = true;
  std::vector<std::string> sent;
  NetManager::Instance().onRequest = [&sent](const CSMessage& request) { sent.push_back(request.event); };
  const Ref<Object> popup = Show(nullptr);
  sent.clear();
  Answer("facebook_friends", R"({"status":0})");
  EXPECT_EQ(sent, std::vector<std::string>{"stats_friendship"});

  At(popup, "sAvatar")->GetComponent<Image>()->SetSprite("aircraft1_e7_idle_0");
  At(popup, "buttonFacebook")->SetActive(false);
  Login::LogOutSocial();
  Step();
  EXPECT_EQ(Text(popup, "lName"), "100001");
  EXPECT_EQ(Sprite(popup, "sAvatar"), PvpFaces::kDefaultAvatar);
  EXPECT_TRUE(Shows(popup, "buttonFacebook"));
  NetManager::Instance().onRequest = [](const CSMessage&) {};
}

// The own profile asks for its counters as it opens, and again for another account: their answer, and any
// other change of the account's records that redraws the profile, asks nothing more, where each answer asked
// again at once, one request after another for as long as the profile stood open.
TEST_F(ProfilesTest, TheOwnProfileAsksForItsCountersOnceForEachAccount) {
  NetManager::Instance().UseTestPeer();
  Online::Edit().account.isConnectServer = true;
  std::vector<std::string> sent;
  NetManager::Instance().onRequest = [&sent](const CSMessage& request) { sent.push_back(request.event); };
  const auto asked = [&sent] { return std::ranges::count(std::exchange(sent, {}), "stats_friendship"); };
  const Ref<Object> popup = Show(nullptr);
  EXPECT_EQ(asked(), 1);
  for (int answer = 0; answer < 3; ++answer) {
    Answer("stats_friendship",
           R"({"status":0,"code":"100001","friendshipStats":{"numFriend":2,"numFollow":3}})");
    Step();
  }
  EXPECT_EQ(asked(), 0);
  EXPECT_EQ(Text(popup, "lCountNumberFriends"), "2");
  CachePvp::SetCode("100002");
  Online::Edit().account.changed.Raise();
  Step();
  EXPECT_EQ(asked(), 1);
  NetManager::Instance().onRequest = [](const CSMessage&) {};
}

// The own profile tells the debug log of a social login that succeeded.
TEST_F(ProfilesTest, TheOwnProfileTellsTheDebugLogOfASocialLogin) {
  Show(nullptr);
  int told = 0;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    told += level == Log::Level::Debug && line == "OnFacebookLoginSuccessed";
  });
  SocialManager::Instance()->OnFacebookLoginSuccessed.Raise();
  Log::SetObserver(nullptr);
  EXPECT_EQ(told, 1);
}

// The clan's card fills only with the clan that it asked for; offline it does not open, and says why.
TEST_F(ProfilesTest, TheClanCardShowsTheClanItAskedForOrSaysWhyNot) {
  const std::shared_ptr<Pvp::Player> player = Other("{}");
  player->playerClan = Pvp::PlayerClan{.id = 5, .name = "Aces"};
  const Ref<Object> popup = Show(player);
  const Ref<Object> card = popup->FindDescendant("panelClanInfo");
  popup->GetComponent<ProfileClan>()->bClanInfo();
  StepSeconds(0.3f);
  EXPECT_FALSE(card->IsActiveSelf());
  EXPECT_NE(support::ToastsOnScreen().find(Localize("notifi_pvp_disconnect_server")), std::string::npos);

  NetManager::Instance().UseTestPeer();
  Online::Edit().account.isConnectServer = true;
  popup->GetComponent<ProfileClan>()->bClanInfo();
  Answer("clan_info", R"({"info":{"id":6,"name":"Other","size":60,"totalMember":1,"master":{"code":"9"}}})");
  Step(2);
  EXPECT_NE(Text(popup, "nameClanInfo"), "Other");
  popup->GetComponent<ProfileClan>()->bClanInfo();
  Answer("clan_info", R"({"info":{"id":5,"name":"Aces","size":60,"totalMember":1,"master":{"code":"9"}}})");
  Step(2);
  EXPECT_TRUE(card->IsActiveSelf());
  EXPECT_EQ(Text(popup, "nameClanInfo"), "Aces");

  // A join request's yes is told as sent only in answer to the card's own tap.
  StepSeconds(2);
  Answer("clan_join_request", R"({"id":5})");
  StepSeconds(0.3f);
  EXPECT_EQ(support::ToastsOnScreen(), "");
  popup->GetComponent<ProfileClan>()->bJoinClan();
  Answer("clan_join_request", R"({"id":5})");
  StepSeconds(0.3f);
  EXPECT_EQ(support::ToastsOnScreen(), Localize("msg_clan_request_sent"));
}

// "Request sent" looks the same wherever the request went from: the profile's toast is the friends popup's.
TEST_F(ProfilesTest, ARequestSentFromAProfileShowsTheSharedSuccessToast) {
  NetManager::Instance().UseTestPeer();
  Online::Edit().account.isConnectServer = true;
  const Ref<Object> popup = Show(Other("{}"));
  Answer("friendship_status",
         R"({"friendshipStatus":{"code":"200002","isFriend":false,"isFollowing":false}})");
  popup->GetComponent<ProfileFriendship>()->ButtonAddFriend();
  Answer("request_friend", R"({"type":0,"code":"200002"})");
  StepSeconds(0.3f);
  EXPECT_EQ(support::ToastsOnScreen(), Localize("request_sent"));
  EXPECT_EQ(support::ToastLook(Localize("request_sent")), "titler_BG_glow4");
}

// A refused follow or unfollow gives its button back without a word, as the follows popup's rows do.
TEST_F(ProfilesTest, ARefusedFollowGivesItsButtonBackWithoutAWord) {
  NetManager::Instance().UseTestPeer();
  Online::Edit().account.isConnectServer = true;
  const struct {
    bool isFollowing;
    void (ProfileFriendship::*press)();
    int type;
    std::string_view button;
  } cases[] = {{false, &ProfileFriendship::ButtonFollow, 0, "buttonFollow"},
               {true, &ProfileFriendship::ButtonUnfollow, 1, "buttonUnfollow"}};
  for (const auto& [isFollowing, press, type, button] : cases) {
    const Ref<Object> popup = Show(Other("{}"));
    Answer("friendship_status",
           fmt::format(R"({{"friendshipStatus":{{"code":"200002","isFriend":false,"isFollowing":{}}}}})",
                       isFollowing));
    (popup->GetComponent<ProfileFriendship>().Get()->*press)();
    Answer("follow", fmt::format(R"({{"status":1,"message":"Not now.","type":{},"code":"200002"}})", type));
    StepSeconds(0.3f);
    EXPECT_TRUE(Shows(popup, button)) << button;
    EXPECT_EQ(support::ToastsOnScreen(), "") << button;
    PopupManager::HideProfilePopup();
    StepSeconds(2);
  }
}

// An offline pilot who never registered can name his device to support from his own profile, or learn that
// the device gave none; anyone else sees nothing there. The id itself opens his account, so the card shows
// the beginning of the hash under which the server keeps it ("dev-42" hashes to 71f0b325...).
TEST_F(ProfilesTest, TheOwnProfileOfAnUnregisteredPilotOfflineNamesTheDevice) {
  const struct {
    std::string code;
    std::string deviceId;
    bool isOnline;
    std::string shown;
  } cases[] = {{"", "dev-42", false, "71f0b32501dc2b29"},
               {"", "", false, "can't get device ID"},
               {"", "dev-42", true, ""},
               {"100001", "dev-42", false, ""}};
  for (const auto& pilot : cases) {
    CachePvp::SetCode(pilot.code);
    CachePvp::SetName("");
    CachePvp::SetDeviceId(pilot.deviceId);
    Online::Edit().account.isConnectServer = pilot.isOnline;
    const Ref<Object> popup = Show(nullptr);
    EXPECT_EQ(Text(popup, "lDeviceId"), pilot.shown) << pilot.deviceId << " " << pilot.isOnline;
    PopupManager::HideProfilePopup();
    StepSeconds(0.3f);
  }
}

}  // namespace
}  // namespace korvane
