// The clan popup's tabs and the role answers that move players in its record, against answers that the test
// gives; and the card types that a clan can be asked for.
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <functional>
#include <limits>
#include <regex>
#include <tuple>

#include "app/popups/popup_cache.h"
#include "app/popups/popup_manager.h"
#include "app/widgets/countdown_label.h"
#include "core/event_name.h"
#include "core/reward_item.h"
#include "core/save/cache_game.h"
#include "core/save/sorn/cards.h"
#include "engine/base/folders.h"
#include "engine/base/value.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/net/network.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/time/countdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_input.h"
#include "engine/ui/widget.h"
#include "online/cache_pvp.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/clan_war_messages.h"
#include "online/protocol/config_messages.h"
#include "online/protocol/shop_messages.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "services/platform.h"
#include "social/chat/chat_list.h"
#include "social/clans/clan_form.h"
#include "social/clans/clan_invite_panel.h"
#include "social/clans/clan_my_tab.h"
#include "social/clans/clan_popups.h"
#include "social/clans/clan_world_tab.h"
#include "social/clans/popup_clan.h"
#include "social/clans/popup_glory_chest.h"
#include "social/clans/popup_team_mail.h"
#include "social/friends/friend_lists.h"
#include "tests/support/engine_test.h"
#include "tests/support/purchase_answers.h"
#include "tests/support/toasts.h"

namespace korvane {
namespace {

using Key = RewardKey;

std::string Player(std::string_view code, int role) {
  return fmt::format(R"({{"code":"{}","name":"P{}","playerClan":{{"type":{}}}}})", code, code, role);
}

class ClansTest : public support::EngineTest {
 protected:
  ClansTest() { StartAtHome(); }

  void StartAtHome() {
    NetManager::Instance().onRequest = [this](const CSMessage& request) {
      sent.push_back(request);
      purchases.Note(request);
    };
    LoadScene("Home");
    StepSeconds(1.5f);
    CachePvp::SetCode("100001");
    CachePvp::SetName("Ana");
    // Home's own requests are not the popup's.
    sent.clear();
  }

  // Again, on a phone that has a network, as a test's run otherwise has none.
  void StartAtHomeOnANetwork() {
    Restart({.offline = false});
    StartAtHome();
  }

  void Receive(std::string_view event, const std::string& json) {
    NetManager::Receive(event, purchases.Answer(event, ParseJson(json).value()));
  }

  // The own clan with Ana as its master; `members` and `vices` are JSON lists, or empty for none at all.
  void ReceiveMyClan(const std::string& members, const std::string& vices = "", int total = 3) {
    std::string info = R"({"id":9,"name":"Aces","size":60,"totalMember":)" + std::to_string(total) +
                       R"(,"master":)" + Player("100001", 2);
    if (!members.empty()) info += R"(,"members":)" + members;
    if (!vices.empty()) info += R"(,"viceMaster":)" + vices;
    Receive("my_clan", R"({"info":)" + info + "}}");
  }

  // The own clan's requests tab, online, listing the players of these codes as asking to join.
  Ref<RecyclingList> OpenJoinRequests(std::initializer_list<std::string_view> codes) {
    GoOnline();
    Open()->bMyClan();
    ReceiveMyClan("", "", 1);
    std::string players;
    for (const std::string_view code : codes)
      players += (players.empty() ? "" : ",") + Player(code, 0);
    Receive("clan_member_request", "{\"players\":[" + players + "]}");
    Step();
    MyTab()->bRequests();
    StepSeconds(0.5f);
    return Find("requestList")->FindDescendant("list")->GetComponent<RecyclingList>();
  }

  Ref<Object> Popup() const { return PopupManager::Find(PopupManager::POPUP_CLAN); }
  Ref<Object> Find(std::string_view name) const { return Popup()->FindDescendant(name); }
  bool Current(std::string_view tab) const {
    return Find(tab)->GetComponent<Image>()->Sprite() == PopupClan::SELECTED_SPRITE_NAME;
  }
  // The join button of the clan's card: offered, or greyed while a request waits.
  bool JoinOffered() const {
    return Find("panelClanInfo")->FindDescendant("buttonJoinClanInfo")->IsActiveSelf();
  }
  bool JoinGreyed() const {
    return Find("panelClanInfo")->FindDescendant("buttonJoinDeactiveClanInfo")->IsActiveSelf();
  }
  // The card of clan 5, opened from its invitation or not, whose offered join button the pilot presses: it
  // sends `event` and greys the button. Then the server's answer, or none in its time where `answer` is
  // empty.
  void JoinOnCard(const Ref<PopupClan>& popup, bool fromInvitation, std::string_view event,
                  const std::string& answer) {
    Online::Edit().clan.TypeMemberClan = CachePvp::HAS_NO_CLAN;
    popup->ShowClanInfo(5, fromInvitation);
    Receive("clan_info",
            R"({"info":{"id":5,"name":"Aces","size":60,"totalMember":3,"master":)" + Player("1", 2) + "}}");
    Step(2);
    ASSERT_TRUE(JoinOffered());
    popup->bJoinClanInfo();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().event, event);
    EXPECT_TRUE(Find("panelClanInfo")->IsActiveSelf());
    EXPECT_TRUE(JoinGreyed() && !JoinOffered());
    if (answer.empty()) {
      StepSeconds(Online::kAnswerSeconds + 1);
    } else {
      Receive(event, answer);
    }
  }
  // What the toasts showed, once they are up; they are gone afterwards.
  std::string ShownToast() {
    StepSeconds(0.3f);
    const std::string texts = support::ToastsOnScreen();
    StepSeconds(2);
    return texts;
  }

  // A card request of a ship's cards in the clan's room, from the player of that code.
  static std::string CardRequest(std::string_view id, std::string_view code) {
    const std::string data = R"({\"cardType\":10,\"maxCanReceive\":5,\"received\":1,\"remainTime\":90})";
    return fmt::format(
        R"({{"id":"{}","type":0,"code":"{}","name":"P","contentType":1,"content":"{}","time":1000}})", id,
        code, data);
  }

  // An action's button pressed offline sends nothing, leaves the row as it was and says so; pressed online it
  // sends its request once, and the wait shows until the answer.
  void PressOfflineThenOnline(const Ref<Object>& row, std::string_view operation, std::string_view event,
                              const std::function<bool()>& isAsBefore) {
    const Ref<Object> wait = Find("panelLoading");
    // What the screen's own askings said offline is gone first.
    ShownToast();
    CallPopup(row, operation);
    EXPECT_EQ(Count(event), 0);
    EXPECT_FALSE(wait->IsActiveSelf());
    EXPECT_TRUE(isAsBefore());
    EXPECT_EQ(ShownToast(), Localize("notifi_pvp_disconnect_server"));

    NetManager::Instance().UseTestPeer();
    Online::Edit().account.isConnectServer = true;
    CallPopup(row, operation);
    EXPECT_EQ(Count(event), 1);
    EXPECT_TRUE(wait->IsActiveSelf());
    EXPECT_TRUE(isAsBefore());
  }

  static void GoOnline() {
    NetManager::Instance().UseTestPeer();
    Online::Edit().account.isConnectServer = true;
  }

  int Count(std::string_view event) const {
    return static_cast<int>(std::ranges::count(sent, event, &CSMessage::event));
  }

  // The member list, in order: each row's ID and role.
  std::vector<std::string> Listed() const {
    const Ref<RecyclingList> list = Find("memberList")->FindDescendant("list")->GetComponent<RecyclingList>();
    std::vector<std::string> rows;
    for (int at = 0; at < list->Count(); ++at) {
      const Ref<Object> row = list->RowAt(at);
      if (!row) continue;
      rows.push_back(row->FindDescendant("lId")->GetComponent<Label>()->Text() + " " +
                     row->FindDescendant("lRole")->GetComponent<Label>()->Text());
    }
    return rows;
  }

  static std::string Row(std::string_view code, std::string_view role) {
    return Localize("id_key") + ": " + std::string(code) + " " + Localize(role);
  }

  Ref<ClanMyTab> MyTab() const { return Find("myClanObject")->GetComponent<ClanMyTab>(); }

  // The clan popup's invite panel, open, having looked up the pilot of `code`.
  Ref<ClanInvitePanel> LookUpPilotToInvite(std::string_view code) {
    Open();
    MyTab()->bInvite();
    Step();
    const Ref<ClanInvitePanel> panel = Find("gInvite")->GetComponent<ClanInvitePanel>();
    Find("inputInvite")->GetComponent<TextInput>()->SetText(std::string(code));
    panel->bFindMemberInvite();
    return panel;
  }

  // Offline, the popup's own askings say so at once: that toast is gone before the test goes on.
  Ref<PopupClan> Open() {
    PopupManager::ShowClanPopup();
    StepSeconds(1);
    if (!NetManager::Instance().IsOnline()) ShownToast();
    return Popup()->GetComponent<PopupClan>();
  }

  // The clan room's list, opened by a member on the card requests "open" and "ended" and `lines` lines.
  Ref<RecyclingList> OpenRoomWithRequestsAndLines(int lines);

  void Notice(int action, std::string_view id) {
    Receive("donate_notify",
            fmt::format(R"({{"id":"{}","action":{},"data":{}}})", id, action, CardRequest(id, "9")));
    Step();
  }

  std::vector<CSMessage> sent;
  support::PurchaseAnswers purchases;
};

TEST_F(ClansTest, ThePopupOpensOnTheChatTabAndAClanThatArrivesOnTheWorldTabIsShownWithoutAskingAgain) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MEMBER;
  GoOnline();
  // The login is told, as a real one is: the home's clan door asks for the clan of its own.
  Online().account.changed.Raise();
  const int home = Count("my_clan");
  const Ref<PopupClan> popup = Open();
  EXPECT_TRUE(Current("sBtnChat"));
  EXPECT_EQ(Count("my_clan"), home + 1);
  popup->bWorld();
  ReceiveMyClan("[" + Player("7", 0) + "]", "", 2);
  Step();
  EXPECT_FALSE(Find("gMyClan")->IsActiveSelf());
  // The world tab asked for its list; a second press asks nothing.
  EXPECT_EQ(Count("clan_list_top_world"), 1);
  popup->bWorld();
  EXPECT_EQ(Count("clan_list_top_world"), 1);
  popup->bMyClan();
  Step();
  EXPECT_TRUE(Current("sBtnMyClan"));
  EXPECT_FALSE(Current("sBtnWorld"));
  EXPECT_TRUE(Find("gMyClan")->IsActiveSelf());
  EXPECT_EQ(Count("my_clan"), home + 1);
  PopupManager::HideClanPopup();
}

TEST_F(ClansTest, RoleAnswersMoveThePlayersOfTheRecordAlsoWhereItHasNoLists) {
  const Ref<PopupClan> popup = Open();
  // Answers to requests of an earlier opening, before this one has its clan: nothing to change.
  Receive("clan_kick_member", R"({"member":"7"})");
  Receive("clan_grant_vice_master", R"({"member":"7"})");
  Step();
  popup->bMyClan();
  ReceiveMyClan("[" + Player("7", 0) + "," + Player("8", 0) + "]");
  StepSeconds(0.5f);
  const int asked = Count("my_clan");
  EXPECT_EQ(Listed(), (std::vector<std::string>{Row("100001", "clan_master"), Row("7", "clan_member"),
                                                Row("8", "clan_member")}));
  // Promoted into a vice-master list that the record lacked.
  Receive("clan_grant_vice_master", R"({"member":"7"})");
  StepSeconds(0.5f);
  EXPECT_EQ(Listed(), (std::vector<std::string>{Row("100001", "clan_master"), Row("7", "clan_vice"),
                                                Row("8", "clan_member")}));
  Receive("clan_kick_member", R"({"member":"8"})");
  StepSeconds(0.5f);
  EXPECT_EQ(Listed(), (std::vector<std::string>{Row("100001", "clan_master"), Row("7", "clan_vice")}));
  EXPECT_NE(Find("lMemberClan")->GetComponent<Label>()->Text().find("2/60"), std::string::npos);
  // The master hands the clan over: the vice master leads, and the old master joins the members.
  Receive("clan_grant_master", R"({"member":"7"})");
  StepSeconds(0.5f);
  EXPECT_EQ(Online().clan.TypeMemberClan, CachePvp::CLAN_MEMBER);
  EXPECT_EQ(Listed(), (std::vector<std::string>{Row("7", "clan_master"), Row("100001", "clan_member")}));
  // All of it without asking for the clan again.
  EXPECT_EQ(Count("my_clan"), asked);
  PopupManager::HideClanPopup();
}

// A member's row that the leader opened stays open as the clan changes, a newcomer joining below it, and
// stays open in its place.
TEST_F(ClansTest, AnOpenedMemberRowStaysOpenWhenTheClanChanges) {
  Open()->bMyClan();
  ReceiveMyClan("[" + Player("7", 0) + "," + Player("8", 0) + "]");
  StepSeconds(0.5f);
  const Ref<RecyclingList> list = Find("memberList")->FindDescendant("list")->GetComponent<RecyclingList>();
  const auto opened = [&](int row) {
    return list->RowAt(row)->FindDescendant("buttonReadless")->IsActiveSelf();
  };
  CallPopup(list->RowAt(2), "ButtonReadmore");
  ASSERT_TRUE(opened(2));
  Receive("my_clan_change", R"({"clanId":9,"came":[)" + Player("10", 0) + "]}");
  StepSeconds(0.5f);
  ASSERT_EQ(list->Count(), 4);
  EXPECT_TRUE(opened(2));
  EXPECT_FALSE(opened(1) || opened(3));
  PopupManager::HideClanPopup();
}

// A join request's row waits for the server's word, shows an answer in place, and offers its buttons again
// after a refusal, which says why; the other rows are untouched.
TEST_F(ClansTest, AJoinRequestsRowShowsTheAnswerInPlaceAndARefusalOffersTheButtonsAgain) {
  const Ref<RecyclingList> list = OpenJoinRequests({"7", "8"});
  const auto part = [&](int row, std::string_view name) { return list->RowAt(row)->FindDescendant(name); };
  const auto status = [&](int row) {
    return std::string(part(row, "lStatus")->GetComponent<Label>()->Text());
  };
  const auto offered = [&](int row) { return part(row, "buttonAccept")->IsActiveSelf(); };

  CallPopup(list->RowAt(0), "PressButtonAccept");
  ASSERT_EQ(Count("clan_confirm_join_request"), 1);
  EXPECT_FALSE(offered(0));
  EXPECT_TRUE(part(0, "fxLoading")->IsActiveSelf());
  Receive("clan_confirm_join_request", R"({"status":11,"action":0,"code":"7","message":"full"})");
  Step();
  EXPECT_EQ(ShownToast(), "full");
  EXPECT_TRUE(offered(0));
  EXPECT_FALSE(part(0, "fxLoading")->IsActiveSelf());
  EXPECT_EQ(status(0), "");

  CallPopup(list->RowAt(0), "PressButtonAccept");
  CallPopup(list->RowAt(1), "PressButtonDeny");
  // A stranger's request, or a newcomer to the clan, that comes meanwhile leaves the rows that wait as they
  // are.
  for (const auto& [event, change] : {
           std::pair{"clan_member_request_change",
                     R"({"clanId":9,"came":[)" + Player("9", 0) + R"(],"gone":[],"totalJoinRequest":3})"},
           std::pair{"my_clan_change", R"({"clanId":9,"came":[)" + Player("10", 0) + "]}"},
       }) {
    Receive(event, change);
    Step();
    ASSERT_EQ(list->Count(), 3) << event;
    EXPECT_FALSE(offered(0) || offered(1)) << event;
    EXPECT_TRUE(part(0, "fxLoading")->IsActiveSelf()) << event;
    EXPECT_TRUE(offered(2)) << event;
  }
  Receive("clan_confirm_join_request", R"({"action":0,"code":"7"})");
  Receive("clan_confirm_join_request", R"({"action":1,"code":"8"})");
  Step();
  EXPECT_EQ(status(0), Localize("accepted"));
  EXPECT_EQ(status(1), Localize("denied"));
  EXPECT_FALSE(offered(0));
  EXPECT_FALSE(offered(1));
  EXPECT_FALSE(part(1, "fxLoading")->IsActiveSelf());
  PopupManager::HideClanPopup();
}

// The server tells the leaders that an answered request has gone before it answers, and the leader's game
// then asks for the clan's record: the answered rows stay in their places with their answers, and a row that
// waits keeps waiting, until the next list, which offers every player's buttons again.
TEST_F(ClansTest, AnAnsweredJoinRequestStaysInPlaceWithItsAnswerAsTheServerTellsItGone) {
  const Ref<RecyclingList> list = OpenJoinRequests({"7", "8", "9"});
  const auto part = [&](int row, std::string_view name) { return list->RowAt(row)->FindDescendant(name); };
  const auto status = [&](int row) {
    return std::string(part(row, "lStatus")->GetComponent<Label>()->Text());
  };
  const auto gone = [&](std::string_view code, int total) {
    Receive("clan_member_request_change",
            fmt::format(R"({{"clanId":9,"came":[],"gone":["{}"],"totalJoinRequest":{}}})", code, total));
  };
  CallPopup(list->RowAt(0), "PressButtonAccept");
  CallPopup(list->RowAt(1), "PressButtonDeny");
  CallPopup(list->RowAt(2), "PressButtonDeny");
  gone("7", 2);
  Receive("clan_confirm_join_request", R"({"action":0,"code":"7"})");
  gone("8", 1);
  Receive("clan_confirm_join_request", R"({"action":1,"code":"8"})");
  gone("9", 0);
  ReceiveMyClan("[" + Player("7", 0) + "]", "", 2);
  Step();
  ASSERT_EQ(list->Count(), 3);
  EXPECT_EQ(status(0), Localize("accepted"));
  EXPECT_EQ(status(1), Localize("denied"));
  EXPECT_TRUE(part(2, "fxLoading")->IsActiveSelf());
  for (int row = 0; row < 3; ++row)
    EXPECT_FALSE(part(row, "buttonAccept")->IsActiveSelf()) << row;
  EXPECT_FALSE(Find("lNoRequest")->IsActiveSelf());

  Receive("clan_member_request", "{\"players\":[" + Player("10", 0) + "," + Player("11", 0) + "]}");
  Step();
  ASSERT_EQ(list->Count(), 2);
  for (int row = 0; row < 2; ++row) {
    EXPECT_TRUE(part(row, "buttonAccept")->IsActiveSelf()) << row;
    EXPECT_EQ(status(row), "") << row;
  }
  PopupManager::HideClanPopup();
}

// A profile from the server that names no clan ends the war held from the clan that the pilot was in; one
// that names his clan keeps it.
TEST_F(ClansTest, AProfileWithoutAClanLetsGoOfTheClansWar) {
  for (const auto& [player, kept] : {std::pair{R"({"code":"100001"})", false},
                                     std::pair{R"({"code":"100001","playerClan":{"type":0}})", true}}) {
    const auto war = std::make_shared<SCClanWarInfo>();
    Online::Edit().clanWar.clanwarInfo = war;
    Receive("update_player", fmt::format(R"({{"player":{}}})", player));
    EXPECT_EQ(Online().clanWar.clanwarInfo == war, kept) << player;
  }
}

// The founding asks nothing of the server with a short name, before level 14 is passed or without the gems,
// and its button waits for the answer. The price goes with the server's yes: once, whether the popup has been

// The answer finds its player whichever row shows him by then: a row that scrolled away and came back to
// him after his answer was refused showed the wait for good, and a yes that came meanwhile was not shown.
TEST_F(ClansTest, AJoinRequestsAnswerThatComesWhileItsRowShowsAnotherIsShownWhenHeComesBack) {
  GoOnline();
  const Ref<PopupClan> popup = Open();
  popup->bMyClan();
  ReceiveMyClan("", "", 1);
  std::string players;
  for (int code = 1; code <= 40; ++code)
    players += (code > 1 ? "," : "") + Player(std::to_string(code), 0);
  Receive("clan_member_request", "{\"players\":[" + players + "]}");
  Step();
  MyTab()->bRequests();
  StepSeconds(0.5f);
  const Ref<RecyclingList> list = Find("requestList")->FindDescendant("list")->GetComponent<RecyclingList>();
  const auto part = [&](int row, std::string_view name) { return list->RowAt(row)->FindDescendant(name); };

  CallPopup(list->RowAt(0), "PressButtonAccept");
  CallPopup(list->RowAt(1), "PressButtonDeny");
  list->ScrollTo(list->Count() - 1);
  StepSeconds(0.2f);
  ASSERT_FALSE(list->RowAt(0));
  Receive("clan_confirm_join_request", R"({"status":11,"action":0,"code":"1","message":"full"})");
  Receive("clan_confirm_join_request", R"({"action":1,"code":"2"})");
  Step();
  list->ScrollTo(0);
  StepSeconds(0.2f);
  ASSERT_TRUE(list->RowAt(0));
  EXPECT_TRUE(part(0, "buttonAccept")->IsActiveSelf());
  EXPECT_FALSE(part(0, "fxLoading")->IsActiveSelf());
  EXPECT_FALSE(part(1, "buttonAccept")->IsActiveSelf());
  EXPECT_FALSE(part(1, "fxLoading")->IsActiveSelf());
  EXPECT_EQ(part(1, "lStatus")->GetComponent<Label>()->Text(), Localize("denied"));
  PopupManager::HideClanPopup();
}

// The founding's price is the server's, in the words that its count takes in either language: a server that
// asks for one gem read "Founding costs 1 gems".
TEST_F(ClansTest, TheFoundingsPriceReadsInTheWordsOfItsCount) {
  Online::Edit().clan.TypeMemberClan = CachePvp::HAS_NO_CLAN;
  const SCClientConfig kept = CachePvp::sCClientConfig();
  const std::vector<std::tuple<std::string, int, std::string>> cases = {
      {"English", 1, "Founding costs 1 gem"},
      {"English", 1'500, "Founding costs 1.500 gems"},
      {"Spanish", 1, "Fundarlo cuesta 1 gema"},
      {"Spanish", 100, "Fundarlo cuesta 100 gemas"},
  };
  for (const auto& [language, gems, shown] : cases) {
    ASSERT_TRUE(Localization::SetLanguage(language));
    SCClientConfig config = kept;
    config.gemToCreateTeam = gems;
    CachePvp::SetSCClientConfig(config);
    Open()->bMyClan();
    MyTab()->bCreate();
    EXPECT_EQ(Find("lPrice")->GetComponent<Label>()->PlainText(), shown);
    PopupManager::HideClanPopup();
    Step();
  }
  CachePvp::SetSCClientConfig(kept);
  Localization::SetLanguage("English");
}

// closed before it or is open.
TEST_F(ClansTest, TheFoundingIsCheckedFirstAndItsPriceIsTakenOnceByTheAnswer) {
  Online::Edit().clan.TypeMemberClan = CachePvp::HAS_NO_CLAN;
  const int price = CachePvp::sCClientConfig().gemToCreateTeam;
  CachePvp::SetGem(price - 1, Why_SourceSink::Test, Where_SourceSink::Test);
  CacheGame::SetMaxLevel("Normal", 14);
  GoOnline();
  const Ref<PopupClan> popup = Open();
  popup->bMyClan();
  MyTab()->bCreate();
  const Ref<TextInput> name = Find("inputName")->GetComponent<TextInput>();
  name->SetText("Ac");
  Find("gCreate")->GetComponent<ClanForm>()->bFinish();
  name->SetText("Aces");
  Find("gCreate")->GetComponent<ClanForm>()->bFinish();
  CacheGame::SetMaxLevel("Normal", 15);
  Find("gCreate")->GetComponent<ClanForm>()->bFinish();
  EXPECT_EQ(Count("clan_create"), 0);

  CachePvp::SetGem(500, Why_SourceSink::Test, Where_SourceSink::Test);
  Find("gCreate")->GetComponent<ClanForm>()->bFinish();
  ASSERT_EQ(Count("clan_create"), 1);
  EXPECT_FALSE(Find("buttonFinish")->IsActiveSelf());
  EXPECT_TRUE(Find("buttonFinishDeactive")->IsActiveSelf());
  PopupManager::HideClanPopup();
  Step();
  // A war of a clan that the founder was in before is not his new clan's.
  Online::Edit().clanWar.clanwarInfo = std::make_shared<SCClanWarInfo>();
  Receive("clan_create", R"({"info":{"id":9,"name":"Aces"}})");
  Step();
  EXPECT_EQ(CachePvp::GetGem(), 500 - price);
  EXPECT_EQ(Online().clanWar.clanwarInfo, nullptr);

  Open()->bMyClan();
  CSMessage{"Asked", "clan_create", Value::Map{}}.Send();
  Receive("clan_create", R"({"info":{"id":9,"name":"Aces"}})");
  StepSeconds(0.5f);
  EXPECT_EQ(CachePvp::GetGem(), 500 - 2 * price);
  EXPECT_TRUE(PopupManager::IsClanCongratulationPopupActive());
  PopupManager::HideClanCongratulationPopup();
  // One that the game never asked for, as a server that tells it twice sends, congratulates nobody.
  NetManager::Receive("clan_create", ParseJson(R"({"info":{"id":9,"name":"Aces"}})").value());
  StepSeconds(0.5f);
  EXPECT_FALSE(PopupManager::IsClanCongratulationPopupActive());
  PopupManager::HideClanPopup();
}

// A clan's name is founded within the server's bounds (server/lib/typed_lengths.json), so that one side's
// changed alone fails here: the field holds the most characters, the form refuses fewer than the least
// before asking, and sends the least.
TEST_F(ClansTest, AClansNameIsFoundedWithinTheServersBounds) {
  const Value lengths =
      ParseJson(ReadFile(Folders::Project() + "/server/lib/typed_lengths.json").value()).value();
  const auto least = static_cast<int>(lengths["clan"]["least"].AsInt());
  const auto most = static_cast<int>(lengths["clan"]["most"].AsInt());
  Online::Edit().clan.TypeMemberClan = CachePvp::HAS_NO_CLAN;
  CachePvp::SetGem(500, Why_SourceSink::Test, Where_SourceSink::Test);
  CacheGame::SetMaxLevel("Normal", 15);
  GoOnline();
  Open()->bMyClan();
  MyTab()->bCreate();
  const Ref<TextInput> name = Find("inputName")->GetComponent<TextInput>();
  name->SetText(std::string(most + 1, 'A'));
  EXPECT_EQ(name->Text(), std::string(most, 'A'));
  name->SetText(std::string(least - 1, 'A'));
  Find("gCreate")->GetComponent<ClanForm>()->bFinish();
  EXPECT_EQ(Count("clan_create"), 0);
  EXPECT_EQ(ShownToast(), Localize("notifi_pvp_character", {{"number_character", least}}));
  name->SetText(std::string(least, 'A'));
  Find("gCreate")->GetComponent<ClanForm>()->bFinish();
  EXPECT_EQ(Count("clan_create"), 1);
  PopupManager::HideClanPopup();
}

// Offline, a gift is refused at once and marks nothing. Online, the wait shows until the answer, which alone
// marks the request given; a refusal says why.
TEST_F(ClansTest, ADonationIsShownGivenOnlyByItsAnswer) {
  StartAtHomeOnANetwork();
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MEMBER;
  save::Cards::SetDeviceCards({DeviceKind::Aircraft, 1}, 2, Why_SourceSink::Test, Where_SourceSink::Test);
  Open();
  Receive("clan_join_chat", R"({"type":0,"histories":[)" + CardRequest("a", "7") + "]}");
  StepSeconds(0.5f);
  const Ref<Object> wait = Find("panelLoading");
  const Ref<Object> row = Find("clanChatList")->GetComponent<RecyclingList>()->RowAt(0);
  const auto canGive = [&] { return row->FindDescendant("buttonDonate")->IsActiveSelf(); };

  PressOfflineThenOnline(row, "ClickDonate", "donate", canGive);
  EXPECT_TRUE(canGive());
  Receive("donate", R"({"status":4,"chatId":"a"})");
  Step();
  EXPECT_FALSE(wait->IsActiveSelf());
  EXPECT_TRUE(canGive());
  EXPECT_EQ(ShownToast(), Localize("msg_request_fully"));
  EXPECT_EQ(save::Cards::GetDeviceCards({DeviceKind::Aircraft, 1}), 2);

  CallPopup(row, "ClickDonate");
  Receive("donate", R"({"chatId":"a","planeId":10,"medal":10,"incrementMedal":10})");
  Step();
  EXPECT_FALSE(wait->IsActiveSelf());
  EXPECT_FALSE(canGive());
  EXPECT_EQ(save::Cards::GetDeviceCards({DeviceKind::Aircraft, 1}), 1);
  PopupManager::HideClanPopup();
}

// Where the phone itself has no network, a gift says so rather than that the server is away, and sends
// nothing, whatever the session last knew.
TEST_F(ClansTest, AGiftWithoutANetworkSaysThatThereIsNone) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MEMBER;
  save::Cards::SetDeviceCards({DeviceKind::Aircraft, 1}, 2, Why_SourceSink::Test, Where_SourceSink::Test);
  Open();
  Receive("clan_join_chat", R"({"type":0,"histories":[)" + CardRequest("a", "7") + "]}");
  StepSeconds(0.5f);
  const Ref<Object> row = Find("clanChatList")->GetComponent<RecyclingList>()->RowAt(0);
  GoOnline();
  ASSERT_FALSE(Network::IsReachable());
  ShownToast();
  CallPopup(row, "ClickDonate");
  EXPECT_EQ(Count("donate"), 0);
  EXPECT_FALSE(Find("panelLoading")->IsActiveSelf());
  EXPECT_EQ(ShownToast(), Localize("notifi_network_not_found"));
  EXPECT_EQ(save::Cards::GetDeviceCards({DeviceKind::Aircraft, 1}), 2);
  PopupManager::HideClanPopup();
}

// The clan's room has no emoji: a line written as one reads as written.
TEST_F(ClansTest, AnEmojiInTheClansRoomReadsAsWritten) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MEMBER;
  Open();
  Receive(
      "clan_join_chat",
      R"({"type":0,"histories":[{"id":"e","type":0,"code":"7","name":"P","content":"/Emo1_3","time":1000}]})");
  StepSeconds(0.5f);
  const Ref<Object> row = Find("clanChatList")->GetComponent<RecyclingList>()->RowAt(0);
  ASSERT_TRUE(row);
  EXPECT_FALSE(row->FindDescendant("sEmoji")->IsActiveSelf());
  const Ref<Object> text = row->FindDescendant("lText");
  EXPECT_TRUE(text->IsActiveSelf());
  EXPECT_EQ(text->GetComponent<Label>()->Text(), "/Emo1_3");
  PopupManager::HideClanPopup();
}

// Another's request that the player may not give to says why in this order: he holds no such card, he has
// given to it, it is full (as its change notice tells).
TEST_F(ClansTest, AnInactiveGiveSaysFirstThatTheCardIsMissingThenThatItWasGivenThenThatItIsFull) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MEMBER;
  const struct {
    bool isFull;
    bool given;
    int cards;
    std::string_view term;
  } cases[] = {
      {true, true, 2, "msg_request_duplicate"},
      {false, true, 0, "msg_not_enough_card"},
      {true, false, 0, "msg_not_enough_card"},
      {true, false, 2, "msg_request_fully"},
  };
  const auto request = [](int received, bool given) {
    const std::string data = fmt::format(R"({{\"cardType\":10,\"maxCanReceive\":5,\"received\":{},)"
                                         R"(\"donaters\":[{}],\"remainTime\":90}})",
                                         received, given ? R"(\"100001\")" : "");
    return fmt::format(
        R"({{"id":"a","type":0,"code":"7","name":"P","contentType":1,"content":"{}","time":1000}})", data);
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    save::Cards::SetDeviceCards({DeviceKind::Aircraft, 1}, c.cards, Why_SourceSink::Test,
                                Where_SourceSink::Test);
    Receive("clan_join_chat", R"({"type":0,"histories":[)" + request(1, c.given) + "]}");
    if (c.isFull) {
      Receive("donate_notify", fmt::format(R"({{"id":"a","action":{},"data":{}}})",
                                           SCDonateNotify::ACTION_UPDATE, request(5, c.given)));
    }
    StepSeconds(0.5f);
    const Ref<Object> row = Find("clanChatList")->GetComponent<RecyclingList>()->RowAt(0);
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->FindDescendant("buttonDonate")->IsActiveSelf());
    CallPopup(row, "ClickDonateDeactive");
    EXPECT_EQ(ShownToast(), Localize(c.term));
  }
  PopupManager::HideClanPopup();
}

TEST_F(ClansTest, TheWarTabWaitsForTheServersLeaveButTheWarsOwnOpenerDoesNot) {
  const auto config = [](int type) {
    return Value::List{
        WriteValue(VersionConfig{"android", services::Platform::kAppIdentifier, "clanWar", "999", type})};
  };
  NetManager::Receive("version_config", Value::Map{{"configs", config(1)}});
  Online::Edit().clan.TypeMemberClan = CachePvp::HAS_NO_CLAN;
  const Ref<PopupClan> popup = Open();
  popup->bWar();
  Step();
  EXPECT_TRUE(PopupManager::IsForceUpdatePopupActive());
  // A pilot without a clan stays on My Clan, where the popup opened.
  EXPECT_TRUE(Current("sBtnMyClan"));
  EXPECT_FALSE(Find("gWar")->IsActiveSelf());
  PopupManager::HideForceUpdatePopup();
  // Opened for the war itself, the tab shows with its buttons even without a clan.
  popup->bWarActiveClanWar();
  Step();
  EXPECT_TRUE(Current("sBtnWar"));
  EXPECT_TRUE(Find("gWar")->IsActiveSelf());
  EXPECT_TRUE(Find("Buttons")->IsActiveSelf());
  EXPECT_FALSE(Find("chatObject")->IsActiveSelf());
  PopupManager::HideClanPopup();
  NetManager::Receive("version_config", Value::Map{{"configs", Value::List{}}});
}

// The door is marked for the clan's leaders, on a weekend or while pilots wait to join.
TEST_F(ClansTest, TheHomeClanDoorIsMarkedOnAWeekendOrForJoinRequestsForTheClansLeadersOnly) {
  const Ref<Object> door = Scenes::FindByName("btnClan");
  ASSERT_TRUE(door);
  const Ref<Object> mark = door->FindDescendant("iconWarning");
  // 4 January 1970 was a Sunday, the 5th a Monday.
  constexpr int64_t kSunday = 3 * 86'400'000LL, kMonday = 4 * 86'400'000LL;
  const auto answer = [this](int64_t time, std::string_view own, int requests = 0) {
    const std::string info = R"({"id":9,"name":"Aces","size":60,"totalMember":2,"totalJoinRequest":)" +
                             std::to_string(requests) + R"(,"master":)" + Player("5", 2) + "," +
                             std::string(own) + R"(":[)" + Player("100001", own == R"("viceMaster)" ? 1 : 0) +
                             "]}";
    Receive("my_clan", R"({"timeServer":)" + std::to_string(time) + R"(,"info":)" + info + "}");
    Step();
  };
  answer(kSunday, R"("viceMaster)");
  EXPECT_TRUE(mark->IsActiveSelf());
  answer(kMonday, R"("viceMaster)");
  EXPECT_FALSE(mark->IsActiveSelf());
  answer(kSunday, R"("members)");
  EXPECT_FALSE(mark->IsActiveSelf());
  answer(kMonday, R"("viceMaster)", 2);
  EXPECT_TRUE(mark->IsActiveSelf());
  answer(kMonday, R"("members)", 2);
  EXPECT_FALSE(mark->IsActiveSelf());
}

// A clan looked at lists its players as the own clan does: the master's and vice masters' badges, and each
// player's clan points, in the order that the server sent them.
TEST_F(ClansTest, TheRowsOfAClanLookedAtShowEachRoleAndClanScore) {
  const Ref<PopupClan> popup = Open();
  popup->ShowClanInfo(5, false);
  const auto player = [](std::string_view code, int role, int score) {
    return fmt::format(R"({{"code":"{}","playerClan":{{"type":{},"score":{}}}}})", code, role, score);
  };
  Receive("clan_info", R"({"info":{"id":5,"name":"Aces","size":60,"totalMember":4,"master":)" +
                           player("1", 2, 12500) + R"(,"viceMaster":[)" + player("2", 1, 900) + "," +
                           player("4", 1, 800) + R"(],"members":[)" + player("3", 0, 0) + "]}}");
  Step(2);
  const Ref<Object> card = Find("panelClanInfo");
  ASSERT_TRUE(card->IsActiveSelf());
  std::vector<std::string> rows;
  for (int at = 0; at < 4; ++at) {
    const Ref<Object> row = card->FindDescendant(fmt::format("item{}", at));
    ASSERT_TRUE(row);
    const Ref<Image> badge = row->FindDescendant("sIconMember")->GetComponent<Image>();
    rows.push_back(row->FindDescendant("lId")->GetComponent<Label>()->Text() + " " +
                   (badge->object->IsActiveSelf() ? badge->Sprite() : "-") + " " +
                   row->FindDescendant("lScore")->GetComponent<Label>()->Text());
  }
  const std::string id = Localize("id_key") + ": ";
  EXPECT_EQ(rows, (std::vector<std::string>{id + "1 Clan_Master_laber 12.500", id + "2 Clan_Vice_laber 900",
                                            id + "4 Clan_Vice_laber 800", id + "3 - 0"}));
  PopupManager::HideClanPopup();
}

// A clan's card opened from its invitation greys its join button while the acceptance waits and closes at the
// server's yes; a refusal leaves the button greyed, since the invitation is spent or the clan cannot take the
// pilot, and an unanswered one offers it again.
TEST_F(ClansTest, TheCardOfAnInvitationWaitsForTheServersYesBeforeItCloses) {
  GoOnline();
  const Ref<PopupClan> popup = Open();
  const Ref<Object> card = Find("panelClanInfo");
  const struct {
    std::string answer;
    bool open;
    bool offered;
  } cases[] = {{R"({"status":2})", true, false}, {R"({"status":0})", false, false}, {"", true, true}};
  for (const auto& [answer, open, offered] : cases) {
    SCOPED_TRACE(answer);
    JoinOnCard(popup, /*fromInvitation=*/true, "clan_invitation_accept", answer);
    Step();
    EXPECT_EQ(card->IsActiveSelf(), open);
    if (open) EXPECT_EQ(JoinOffered(), offered);
    if (open) EXPECT_EQ(JoinGreyed(), !offered);
  }
  PopupManager::HideClanPopup();
}

// A clan's card greys its join button while the request waits. A request that the server holds already, as
// one whose answer was lost and that the pilot sent again, keeps it greyed, as the clan's row and the next
// opening show it; a refusal or no answer offers it again.
TEST_F(ClansTest, TheCardsJoinButtonStaysGreyedForARequestThatTheServerHolds) {
  GoOnline();
  const Ref<PopupClan> popup = Open();
  const struct {
    std::string answer;
    bool offered;
    std::string_view toast;
  } cases[] = {{R"({"status":4,"id":5})", false, "msg_you_had_requested"},
               {R"({"status":20,"id":5})", true, "msg_not_enough_level"},
               {R"({"status":11,"id":5})", true, "msg_clan_have_full_member"},
               {"", true, ""}};
  for (const auto& [answer, offered, toast] : cases) {
    SCOPED_TRACE(answer);
    Online::Edit().clan.listClanIdRequest.clear();
    JoinOnCard(popup, /*fromInvitation=*/false, "clan_join_request", answer);
    StepSeconds(0.5f);
    EXPECT_EQ(JoinOffered(), offered);
    EXPECT_EQ(JoinGreyed(), !offered);
    if (!toast.empty()) EXPECT_EQ(ShownToast(), Localize(toast));
    popup->bBackClanInfo();
  }
  PopupManager::HideClanPopup();
}

// A refused invitation says why as the clan's other failures do: from a tenth of a second after the answer,
// for a second and a half.
TEST_F(ClansTest, AnInvitationsRefusalIsToldForASecondAndAHalf) {
  GoOnline();
  const Ref<PopupClan> popup = Open();
  const struct {
    int status;
    std::string_view term;
  } cases[] = {{SCClanInvitationAccept::INVITATION_NOT_EXIST, "msg_invitation_not_exist"},
               {SCClanInvitationAccept::CLAN_NOT_FOUND, "msg_clan_not_exist"},
               {SCClanInvitationAccept::FULL_MEMBER, "msg_clan_have_full_member"},
               {SCClanInvitationAccept::JOINED_CLAN, "msg_you_had_in_clan"}};
  for (const auto& [status, term] : cases) {
    SCOPED_TRACE(term);
    Online::Edit().clan.TypeMemberClan = CachePvp::HAS_NO_CLAN;
    popup->ShowClanInfo(5, true);
    Receive("clan_info",
            R"({"info":{"id":5,"name":"Aces","size":60,"totalMember":3,"master":)" + Player("1", 2) + "}}");
    Step(2);
    popup->bJoinClanInfo();
    Receive("clan_invitation_accept", fmt::format(R"({{"status":{}}})", status));
    StepSeconds(0.05f);
    EXPECT_EQ(support::ToastsOnScreen(), "");
    StepSeconds(1.4f);
    EXPECT_EQ(support::ToastsOnScreen(), Localize(term));
    StepSeconds(2);
    EXPECT_EQ(support::ToastsOnScreen(), "");
  }
  PopupManager::HideClanPopup();
}

// The clan's lists name a player as he typed his name, and by his bare code when he has none: the own clan's
// rows, the member card that asks before a kick, and the rows of a clan looked at.
TEST_F(ClansTest, TheClansListsNameAPlayerAsHeTypedIt) {
  const auto named = [](std::string_view code, std::string_view name, int role) {
    return fmt::format(R"({{"code":"{}","name":"{}","playerClan":{{"type":{}}}}})", code, name, role);
  };
  const std::string members = "[" + named("7", "ana Wing", 0) + "," + named("8", "", 0) + "]";
  const auto name = [](const Ref<Object>& row) {
    return row->FindDescendant("lName")->GetComponent<Label>()->Text();
  };
  const Ref<PopupClan> popup = Open();
  popup->bMyClan();
  ReceiveMyClan(members);
  StepSeconds(0.5f);
  const Ref<RecyclingList> list = Find("memberList")->FindDescendant("list")->GetComponent<RecyclingList>();
  ASSERT_EQ(list->Count(), 3);
  EXPECT_EQ(name(list->RowAt(1)), "ana Wing");
  EXPECT_EQ(name(list->RowAt(2)), "8");
  CallPopup(list->RowAt(2), "ButtonReadmore");
  CallPopup(list->RowAt(2), "bKick");
  Step();
  EXPECT_EQ(name(Find("memberCard")), "8");

  popup->ShowClanInfo(5, false);
  Receive("clan_info", R"({"info":{"id":5,"name":"Owls","size":60,"totalMember":3,"master":)" +
                           named("1", "Bo", 2) + R"(,"members":)" + members + "}}");
  Step(2);
  const Ref<Object> card = Find("panelClanInfo");
  EXPECT_EQ(name(card->FindDescendant("item1")), "ana Wing");
  EXPECT_EQ(name(card->FindDescendant("item2")), "8");
  PopupManager::HideClanPopup();
}

// The community's door takes the clan's place while the server has clans switched off.
TEST_F(ClansTest, TheHomeClanDoorShowsExactlyWhileTheServerHasClansOn) {
  const Ref<Object> clan = Scenes::FindByName("btnClan");
  ASSERT_TRUE(clan);
  const Ref<Object> community = clan->Find("../btnCommunity");
  ASSERT_TRUE(community);
  EXPECT_TRUE(clan->IsActiveSelf());
  EXPECT_FALSE(community->IsActiveSelf());
  for (const int turnOnTeam : {0, 1, 2, 1}) {
    SCClientConfig config = CachePvp::sCClientConfig();
    config.turnOnTeam = turnOnTeam;
    CachePvp::SetSCClientConfig(config);
    Step();
    EXPECT_EQ(clan->IsActiveSelf(), turnOnTeam == 1) << turnOnTeam;
    EXPECT_EQ(community->IsActiveSelf(), turnOnTeam == 0) << turnOnTeam;
  }
}

TEST_F(ClansTest, TheOwnFullRequestInTheHistoryMakesTheCardButtonWaitAndIsNotListed) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MEMBER;
  Open();
  const auto request = [](std::string_view id, std::string_view code, int received) {
    const std::string data =
        fmt::format(R"({{\"cardType\":10,\"maxCanReceive\":5,\"received\":{},\"remainTime\":90}})", received);
    return fmt::format(
        R"({{"id":"{}","type":0,"code":"{}","name":"P","contentType":1,"content":"{}","time":1000}})", id,
        code, data);
  };
  Receive("clan_join_chat", R"({"type":0,"histories":[)" + request("a", "7", 5) + "," +
                                request("b", "100001", 5) + "," + request("c", "100001", 2) + "]}");
  StepSeconds(0.5f);
  EXPECT_TRUE(Find("gRequestChat")->IsActiveSelf());
  EXPECT_FALSE(Find("gRequestChatOffTime")->IsActiveSelf());
  EXPECT_EQ(Find("lStatusTimeDonate")->GetComponent<Label>()->Text(), "00:01:30");
  EXPECT_EQ(Find("clanChatList")->GetComponent<RecyclingList>()->Count(), 1);
  // The wait runs out and the button comes back.
  StepSeconds(92);
  EXPECT_FALSE(Find("gRequestChat")->IsActiveSelf());
  EXPECT_TRUE(Find("gRequestChatOffTime")->IsActiveSelf());
  PopupManager::HideClanPopup();
}

// The player's own request, open or full, has the card button wait for the rest of its pause, from its start
// on the server's clock as the history's answer tells it: its line's seconds left are those of when it was
// written, which a history keeps, so that a request of a day before held the button for its whole pause, and
// an open one none at all, where the server refuses a new request.
TEST_F(ClansTest, TheOwnRequestsPauseRunsFromItsStartOnTheServersClock) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MEMBER;
  Open();
  constexpr int64_t kStart = 1'900'000'000'000;
  constexpr int64_t kHour = 3'600'000;
  struct Case {
    int received;
    int64_t serverTime;
    std::string shown;  // Empty: the button offers a request.
    int64_t start = kStart;
  };
  constexpr int64_t kLatest = std::numeric_limits<int64_t>::max();
  const Case cases[] = {
      {2, kStart + kHour, "07:00:00"},
      {5, kStart + kHour / 2, "07:30:00"},
      {2, kStart + 24 * kHour, ""},
      {5, kStart + 9 * kHour, ""},
      // The server's clock and the request's start at the end of the 64-bit range.
      {2, kLatest, "08:00:00", kLatest},
  };
  for (const Case& c : cases) {
    const std::string data = fmt::format(
        R"({{\"cardType\":10,\"maxCanReceive\":5,\"received\":{},\"remainTime\":28800,\"startTime\":{},)"
        R"(\"pauseSeconds\":28800}})",
        c.received, c.start);
    Receive("clan_join_chat",
            fmt::format(
                R"({{"type":0,"timeServer":{},"histories":[{{"id":"c","type":0,"code":"100001","name":"P",)"
                R"("contentType":1,"content":"{}","time":{}}}]}})",
                c.serverTime, data, kStart));
    StepSeconds(0.5f);
    EXPECT_EQ(Find("gRequestChat")->IsActiveSelf(), !c.shown.empty()) << c.serverTime;
    EXPECT_EQ(Find("gRequestChatOffTime")->IsActiveSelf(), c.shown.empty()) << c.serverTime;
    if (!c.shown.empty()) EXPECT_EQ(Find("lStatusTimeDonate")->GetComponent<Label>()->Text(), c.shown);
  }
  PopupManager::HideClanPopup();
}

// The wait for the next request counts the seconds truly left, rounded up, to the part of a second at which
// the request began: it counted whole seconds from the history's answer, a second over for part of each
// second, and offered the button again up to a second late.
TEST_F(ClansTest, TheOwnRequestsWaitShowsTheSecondsTrulyLeft) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MEMBER;
  Open();
  constexpr int64_t kStart = 1'900'000'000'000;
  const std::string data =
      R"({\"cardType\":10,\"maxCanReceive\":5,\"received\":2,\"remainTime\":90,\"startTime\":1900000000000,)"
      R"(\"pauseSeconds\":90})";
  // 89.7 s left as the answer comes.
  Receive(
      "clan_join_chat",
      fmt::format(R"({{"type":0,"timeServer":{},"histories":[{{"id":"c","type":0,"code":"100001","name":"P",)"
                  R"("contentType":1,"content":"{}","time":{}}}]}})",
                  kStart + 300, data, kStart));
  const Ref<Label> shown = Find("lStatusTimeDonate")->GetComponent<Label>();
  EXPECT_EQ(shown->Text(), "00:01:30");
  StepSeconds(0.85f);
  EXPECT_EQ(shown->Text(), "00:01:29");
  StepSeconds(88.95f);
  EXPECT_FALSE(Find("gRequestChat")->IsActiveSelf()) << shown->Text();
  EXPECT_TRUE(Find("gRequestChatOffTime")->IsActiveSelf());
  PopupManager::HideClanPopup();
}

// A request's donate button is chosen again after every gift: the last card of a type given to one request
// leaves the others of that type inactive, and their button tells why; the own request's tells its reason.
// The server's counts of a card request fill its bar to at most the whole, however large they are. A full
// request is not listed.
TEST_F(ClansTest, ACardRequestsBarIsFilledByItsCountsWithinItsWidth) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MEMBER;
  Open();
  const std::vector<std::tuple<int64_t, int64_t, float>> cases = {
      {1, 5, 59},
      {9, 5, 297},
      {-1, 5, 0},
      {3, 0, 0},
      {3, -4, 0},
      {9'999'999, 10'000'000, 296},
      {INT32_MAX, 10'000'000, 297},
      {INT32_MAX - 1, INT32_MAX, 296},
  };
  for (const auto& [received, most, width] : cases) {
    const std::string data = fmt::format(
        R"({{\"cardType\":10,\"maxCanReceive\":{},\"received\":{},\"remainTime\":90}})", most, received);
    Receive(
        "clan_join_chat",
        fmt::format(R"({{"type":0,"histories":[{{"id":"a","type":0,"code":"7","name":"P","contentType":1,)"
                    R"("content":"{}","time":1000}}]}})",
                    data));
    StepSeconds(0.5f);
    const Ref<Object> row = Find("clanChatList")->GetComponent<RecyclingList>()->RowAt(0);
    ASSERT_TRUE(row) << received << "/" << most;
    const Ref<Object> bar = row->FindDescendant("sBackgroundBar");
    EXPECT_EQ(bar->IsActiveSelf(), width > 0) << received << "/" << most;
    if (width > 0) EXPECT_EQ(bar->GetComponent<Image>()->Width(), width) << received << "/" << most;
  }
  PopupManager::HideClanPopup();
}

TEST_F(ClansTest, TheLastCardGivenLeavesTheOtherRequestsOfItsTypeInactive) {
  StartAtHomeOnANetwork();
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MEMBER;
  const Device ship1{DeviceKind::Aircraft, 1};
  save::Cards::SetDeviceCards(ship1, 1, Why_SourceSink::Test, Where_SourceSink::Test);
  Open();
  Receive("clan_join_chat", R"({"type":0,"histories":[)" + CardRequest("a", "7") + "," +
                                CardRequest("b", "8") + "," + CardRequest("c", "100001") + "]}");
  StepSeconds(0.5f);
  const Ref<RecyclingList> list = Find("clanChatList")->GetComponent<RecyclingList>();
  ASSERT_EQ(list->Count(), 3);
  const auto canGive = [&](int row) {
    return list->RowAt(row)->FindDescendant("buttonDonate")->IsActiveSelf();
  };
  EXPECT_TRUE(canGive(0));
  EXPECT_TRUE(canGive(1));
  EXPECT_FALSE(canGive(2));

  NetManager::Instance().UseTestPeer();
  Online::Edit().account.isConnectServer = true;
  CallPopup(list->RowAt(0), "ClickDonate");
  EXPECT_EQ(Count("donate"), 1);
  Receive("donate", R"({"chatId":"a","planeId":10,"medal":10,"incrementMedal":10})");
  Step();
  EXPECT_EQ(save::Cards::GetDeviceCards(ship1), 0);
  EXPECT_FALSE(canGive(1));
  EXPECT_TRUE(list->RowAt(1)->FindDescendant("buttonDonateDeactive")->IsActiveSelf());
  // A press with no card left sends nothing.
  CallPopup(list->RowAt(1), "ClickDonate");
  EXPECT_EQ(Count("donate"), 1);
  PopupManager::HideClanPopup();
}

// A donation notice changes a request in place by its action: a deleted one stays listed, marked, with the
// inactive button; an update clears the mark; an insert adds a request; any other action changes nothing.
TEST_F(ClansTest, ADonationNoticeChangesTheRequestByItsAction) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MEMBER;
  save::Cards::SetDeviceCards({DeviceKind::Aircraft, 1}, 2, Why_SourceSink::Test, Where_SourceSink::Test);
  Open();
  Receive("clan_join_chat", R"({"type":0,"histories":[)" + CardRequest("a", "7") + "]}");
  StepSeconds(0.5f);
  const Ref<RecyclingList> list = Find("clanChatList")->GetComponent<RecyclingList>();
  const auto* chats = &list->object->GetComponent<InfiniteListChatClanPopulator>()->Messages();
  const auto shown = [&] {
    std::string rows;
    for (const Chat& chat : *chats)
      rows += fmt::format("{}{} ", chat.id, chat.isDeleted ? "-" : "");
    const bool canGive = list->RowAt(0)->FindDescendant("buttonDonate")->IsActiveSelf();
    return rows + (canGive ? "give" : "inactive");
  };
  const auto notice = [&](int action, std::string_view id) {
    Receive("donate_notify",
            fmt::format(R"({{"id":"{}","action":{},"data":{}}})", id, action, CardRequest(id, "7")));
    Step();
    return shown();
  };
  EXPECT_EQ(shown(), "a give");
  const struct {
    int action;
    std::string_view id;
    std::string_view shown;
  } notices[] = {
      {SCDonateNotify::ACTION_DELETE, "a", "a- inactive"},
      {0, "a", "a- inactive"},
      {9, "a", "a- inactive"},
      {SCDonateNotify::ACTION_UPDATE, "a", "a give"},
      {SCDonateNotify::ACTION_UPDATE, "b", "a give"},
      {SCDonateNotify::ACTION_DELETE, "b", "a give"},
      {SCDonateNotify::ACTION_INSERT, "b", "a b give"},
      {SCDonateNotify::ACTION_DELETE, "a", "a- b inactive"},
  };
  for (const auto& [action, id, expected] : notices)
    EXPECT_EQ(notice(action, id), expected) << action << " " << id;
  PopupManager::HideClanPopup();
}

std::string ClanLine(int index) {
  return fmt::format(R"({{"id":"m{0}","type":0,"code":"8","name":"Bo","content":"line {0}","time":{1}}})",
                     index, 2000 + index);
}

Ref<RecyclingList> ClansTest::OpenRoomWithRequestsAndLines(int lines) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MEMBER;
  Open();
  std::string history = CardRequest("open", "7") + "," + CardRequest("ended", "9");
  for (int index = 0; index < lines; ++index)
    history += "," + ClanLine(index);
  Receive("clan_join_chat", R"({"type":0,"histories":[)" + history + "]}");
  StepSeconds(1);
  return Find("clanChatList")->GetComponent<RecyclingList>();
}

// A donation notice changes its request where it stands, and the reader stays where he reads, at the newest
// or scrolled back.
TEST_F(ClansTest, ADonationNoticeLeavesTheReaderWhereHeReads) {
  const Ref<RecyclingList> list = OpenRoomWithRequestsAndLines(100);
  for (const bool scrolledBack : {false, true}) {
    if (scrolledBack) list->ScrollTo(40);
    Step();
    const float offset = list->View()->Offset();
    Notice(SCDonateNotify::ACTION_UPDATE, "open");
    EXPECT_EQ(list->View()->Offset(), offset) << scrolledBack;
  }
  PopupManager::HideClanPopup();
}

// A list that follows the newest keeps its open card requests past the lines kept; one that has ended counts
// and goes with the oldest lines, as the room no longer holds it.
TEST_F(ClansTest, AnEndedCardRequestGoesWithTheOldestLines) {
  const Ref<RecyclingList> list = OpenRoomWithRequestsAndLines(100);
  Notice(SCDonateNotify::ACTION_DELETE, "ended");
  for (int index = 100; index < 150; ++index) {
    Receive("clan_chat", R"({"chat":)" + ClanLine(index) + "}");
    StepSeconds(0.1f);
  }
  const auto& chats = list->object->GetComponent<InfiniteListChatClanPopulator>()->Messages();
  const auto holds = [&](std::string_view id) {
    return std::ranges::find(chats, id, &Chat::id) != chats.end();
  };
  const std::pair<std::string_view, bool> cases[] = {
      {"open", true}, {"ended", false}, {"m49", false}, {"m50", true}, {"m149", true}};
  for (const auto& [id, held] : cases)
    EXPECT_EQ(holds(id), held) << id;
  EXPECT_EQ(chats.size(), 101u);
  PopupManager::HideClanPopup();
}

// Without a clan there is nobody to write to: the team mail says so and closes.
TEST_F(ClansTest, TheTeamMailOpenedWithoutAClanSaysSoAndCloses) {
  ASSERT_FALSE(Online().clan.clanInfo);
  PopupManager::ShowTeamMailPopup();
  EXPECT_EQ(ShownToast(), Localize("msg_you_not_member_in_clan"));
  EXPECT_FALSE(PopupManager::IsTeamMailPopupActive());
}

// One member unticked after "everybody" takes "everybody" off, and the letter goes to the others; ticking
// them all again by hand leaves it off until it is tapped, also once the list is built again.
TEST_F(ClansTest, AMemberUntickedTakesTheTeamMailsEverybodyOff) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MASTER;
  ReceiveMyClan("[" + Player("7", 0) + "," + Player("8", 0) + "]");
  GoOnline();
  PopupManager::ShowTeamMailPopup();
  StepSeconds(0.5f);
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_TEAM_MAIL);
  const Ref<Object> everybody = popup->FindDescendant("sSelectAll");
  const Ref<InfiniteItemTeamMail> first =
      popup->FindDescendant("item0")->GetComponent<InfiniteItemTeamMail>();
  CallPopup(popup, "bSelectAll");
  first->OnClick();
  EXPECT_FALSE(everybody->IsActiveSelf());
  CallPopup(popup, "bSend");
  ASSERT_EQ(Count("clan_mail_notify"), 1);
  EXPECT_EQ(sent.back().fields["members"], Value(Value::List{Value("8")}));
  // "Mail sent" shows for the toasts' usual 1.31 s, from 0.1 s after the answer.
  Receive("clan_mail_notify", R"({"type":1})");
  StepSeconds(1.35f);
  EXPECT_EQ(support::ToastsOnScreen(), Localize("title_mail_sent"));
  StepSeconds(0.1f);
  EXPECT_EQ(support::ToastsOnScreen(), "");
  first->OnClick();
  EXPECT_FALSE(everybody->IsActiveSelf());
  // The list built again, as by a reconnection, keeps both ticked and leaves "everybody" to be tapped.
  ReceiveMyClan("[" + Player("7", 0) + "," + Player("8", 0) + "]");
  StepSeconds(0.5f);
  EXPECT_FALSE(everybody->IsActiveSelf());
  CallPopup(popup, "bSend");
  ASSERT_EQ(Count("clan_mail_notify"), 2);
  EXPECT_EQ(sent.back().fields["members"], Value(Value::List{Value("7"), Value("8")}));
  PopupManager::HideTeamMailPopup();
}

// Each member of the team mail's list shows his own points in the clan, grouped.
TEST_F(ClansTest, TheTeamMailsRowsShowEachMembersPoints) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MASTER;
  ReceiveMyClan(R"([{"code":"7","name":"P7","playerClan":{"type":0,"score":1250}},)"
                R"({"code":"8","name":"P8","playerClan":{"type":0,"score":30}}])");
  GoOnline();
  PopupManager::ShowTeamMailPopup();
  StepSeconds(0.5f);
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_TEAM_MAIL);
  const auto pointsOf = [&](std::string_view row) {
    return popup->FindDescendant(row)->FindDescendant("lScore")->GetComponent<Label>()->Text();
  };
  EXPECT_EQ(pointsOf("item0"), GameContext::FormatNumber(1250));
  EXPECT_EQ(pointsOf("item1"), GameContext::FormatNumber(30));
  PopupManager::HideTeamMailPopup();
}

// A leader's right taken away meanwhile is told in the player's words; any other refusal in the server's.
TEST_F(ClansTest, ATeamMailRefusedSaysWhy) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_VICE_MASTER;
  ReceiveMyClan("[" + Player("7", 0) + "]");
  GoOnline();
  PopupManager::ShowTeamMailPopup();
  StepSeconds(0.5f);
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_TEAM_MAIL);
  CallPopup(popup, "bSelectAll");
  const std::pair<const char*, std::string> refusals[] = {
      {R"({"type":1,"status":12,"message":"Only the master and vice masters send team mail."})",
       Localize("msg_permission_error")},
      {R"({"type":1,"status":1,"message":"None of those pilots is in your clan."})",
       "None of those pilots is in your clan."},
  };
  for (const auto& [answer, shown] : refusals) {
    SCOPED_TRACE(answer);
    CallPopup(popup, "bSend");
    Receive("clan_mail_notify", answer);
    EXPECT_EQ(ShownToast(), shown);
    EXPECT_TRUE(PopupManager::IsTeamMailPopupActive());
  }
  EXPECT_EQ(Count("clan_mail_notify"), 2);
  PopupManager::HideTeamMailPopup();
}

// The team mail's member list is built again with each my-clan answer (a reconnection's too): the members
// chosen stay chosen, and "everybody" reads so only while it is true, so that a newcomer is not sent to
// unseen and a send does not go to nobody while the box reads as everybody.
TEST_F(ClansTest, ARebuiltTeamMailListKeepsTheChosenAndTellsEverybodyTruly) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MASTER;
  ReceiveMyClan("[" + Player("7", 0) + "," + Player("8", 0) + "]");
  PopupManager::ShowTeamMailPopup();
  StepSeconds(0.5f);
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_TEAM_MAIL);
  const Ref<Object> everybody = popup->FindDescendant("sSelectAll");
  CallPopup(popup, "bSelectAll");
  EXPECT_TRUE(everybody->IsActiveSelf());
  CallPopup(popup, "bSend");
  EXPECT_EQ(Count("clan_mail_notify"), 0);
  EXPECT_EQ(ShownToast(), Localize("notifi_pvp_disconnect_server"));
  EXPECT_TRUE(everybody->IsActiveSelf());
  GoOnline();
  CallPopup(popup, "bSend");
  ASSERT_EQ(Count("clan_mail_notify"), 1);
  EXPECT_EQ(sent.back().fields["members"], Value(Value::List{Value("7"), Value("8")}));
  Receive("clan_mail_notify", R"({"type":1})");

  ReceiveMyClan("[" + Player("7", 0) + "," + Player("8", 0) + "]");
  StepSeconds(0.5f);
  EXPECT_TRUE(everybody->IsActiveSelf());
  ReceiveMyClan("[" + Player("7", 0) + "," + Player("8", 0) + "," + Player("9", 0) + "]", "", 4);
  StepSeconds(0.5f);
  EXPECT_FALSE(everybody->IsActiveSelf());
  CallPopup(popup, "bSend");
  ASSERT_EQ(Count("clan_mail_notify"), 2);
  EXPECT_EQ(sent.back().fields["members"], Value(Value::List{Value("7"), Value("8")}));
  Receive("clan_mail_notify", R"({"type":1})");
  CallPopup(popup, "bSelectAll");
  EXPECT_TRUE(everybody->IsActiveSelf());
  CallPopup(popup, "bSend");
  ASSERT_EQ(Count("clan_mail_notify"), 3);
  EXPECT_EQ(sent.back().fields["members"], Value(Value::List{Value("7"), Value("8"), Value("9")}));
  PopupManager::HideTeamMailPopup();
  // Only the answer to a team mail that the game sent says that the letters went.
  ShownToast();
  NetManager::Receive("clan_mail_notify", ParseJson(R"({"type":1})").value());
  EXPECT_EQ(ShownToast(), "");
  Receive("clan_mail_notify", R"({"type":1})");
  EXPECT_EQ(ShownToast(), Localize("title_mail_sent"));
}

// A restock pressed before the shop has come asks nothing.
TEST_F(ClansTest, TheClanShopsRestockWaitsForTheShop) {
  GoOnline();
  PopupManager::ShowShopClanPopup();
  Step();
  ASSERT_EQ(Count("my_shop"), 1);
  const Ref<Object> shop = PopupManager::Find(PopupManager::POPUP_SHOP_CLAN);
  CallPopup(shop, "ButtonReset");
  Receive("my_shop", R"({"status":1,"message":"later"})");
  CallPopup(shop, "ButtonReset");
  Step();
  EXPECT_FALSE(PopupManager::IsResetShopClanPopupActive());
  Receive("my_shop",
          R"({"shop":{"shopItems":[],"medal":40,"resetRemain":3,"resetPrice":20,"timeToReset":600}})");
  CallPopup(shop, "ButtonReset");
  Step();
  EXPECT_TRUE(PopupManager::IsResetShopClanPopupActive());
  PopupManager::HideResetShopClanPopup();
  PopupManager::HideShopClanPopup();
}

// The time to the restock is the server's number: one that has passed, or beyond what a count can hold, asks
// for the shop again only once its second has run, as the card shop does, and never as the answer arrives.
TEST_F(ClansTest, TheClanShopAsksForItsRestockNoSoonerThanASecondAfterTheAnswer) {
  GoOnline();
  PopupManager::ShowShopClanPopup();
  Step();
  ASSERT_EQ(Count("my_shop"), 1);
  const std::vector<std::pair<int64_t, bool>> cases = {
      {600, false},
      {0, true},
      {-5, true},
      {int64_t{1} << 31, false},
      {int64_t{1} << 32, false},
      {INT64_C(9'000'000'000'000'000), false},
  };
  for (const auto& [seconds, asksAgain] : cases) {
    const int before = Count("my_shop");
    Receive("my_shop", fmt::format(R"({{"shop":{{"shopItems":[],"medal":40,"resetRemain":3,"resetPrice":20,)"
                                   R"("timeToReset":{}}}}})",
                                   seconds));
    Step();
    EXPECT_EQ(Count("my_shop"), before) << seconds;
    StepSeconds(3);
    EXPECT_EQ(Count("my_shop"), before + (asksAgain ? 1 : 0)) << seconds;
  }
  PopupManager::HideShopClanPopup();
}

// Offline, asking to join sends nothing and says so. Online, the wait shows until the answer, which alone
// shows the request as made; a refusal says why and leaves the join button.
TEST_F(ClansTest, AJoinRequestIsShownOnlyByItsAnswer) {
  Online::Edit().clan.TypeMemberClan = CachePvp::HAS_NO_CLAN;
  const Ref<PopupClan> popup = Open();
  popup->bMyClan();
  Receive("my_clan", "{}");
  Receive("clan_list_suggest", R"({"clans":[{"id":5,"name":"Aces","size":60,"totalMember":3}]})");
  StepSeconds(0.5f);
  const Ref<Object> row = Find("clanList")->GetComponent<RecyclingList>()->RowAt(0);
  ASSERT_TRUE(row);
  const Ref<Object> wait = Find("panelLoading");
  const auto asked = [&] { return row->FindDescendant("buttonRequested")->IsActiveSelf(); };

  PressOfflineThenOnline(row, "bJoin", "clan_join_request", [&] { return !asked(); });
  EXPECT_FALSE(asked());
  Receive("clan_join_request", R"({"status":20,"id":5})");
  Step();
  EXPECT_FALSE(wait->IsActiveSelf());
  EXPECT_FALSE(asked());
  EXPECT_EQ(ShownToast(), Localize("msg_not_enough_level"));
  EXPECT_TRUE(Online().clan.listClanIdRequest.empty());

  CallPopup(row, "bJoin");
  Receive("clan_join_request", R"({"id":5})");
  Step();
  EXPECT_FALSE(wait->IsActiveSelf());
  EXPECT_TRUE(asked());
  EXPECT_EQ(ShownToast(), Localize("msg_clan_request_sent"));
  PopupManager::HideClanPopup();
}

// What the server tells twice, an answer to no request of this game, moves the lists but tells no success:
// neither a request or an invitation sent, nor a gift given, nor a role granted.
TEST_F(ClansTest, AnAnswerThatTheGameNeverAskedForTellsNoSuccess) {
  const Ref<PopupClan> popup = Open();
  popup->bMyClan();
  ReceiveMyClan("[" + Player("7", 0) + "]");
  StepSeconds(0.5f);
  ShownToast();
  const std::pair<const char*, const char*> unasked[] = {
      {"clan_join_request", R"({"id":5})"},
      {"clan_invitation", "{}"},
      {"donate", R"({"chatId":"a","planeId":10,"medal":10,"incrementMedal":10})"},
      {"clan_grant_vice_master", R"({"member":"7"})"},
  };
  for (const auto& [event, json] : unasked) {
    SCOPED_TRACE(event);
    NetManager::Receive(event, ParseJson(json).value());
    EXPECT_EQ(ShownToast(), "");
  }
  EXPECT_EQ(Listed(), (std::vector<std::string>{Row("100001", "clan_master"), Row("7", "clan_vice")}));
  PopupManager::HideClanPopup();
}

// A clan to join shows its place in the list, and its members of its places in red once it is full and in
// white while it has room, among the suggestions and the invitations alike.
TEST_F(ClansTest, AClanToJoinShowsItsPlaceAndItsMembersInRedOnceFull) {
  const std::string kClans = R"({"clans":[{"id":5,"name":"Aces","size":60,"totalMember":60},)"
                             R"({"id":6,"name":"Bees","size":60,"totalMember":59}]})";
  constexpr Color kFull{0.6f, 0.17f, 0.29f, 1};
  for (const bool invitations : {false, true}) {
    SCOPED_TRACE(invitations);
    Online::Edit().clan.TypeMemberClan = CachePvp::HAS_NO_CLAN;
    Open()->bMyClan();
    Receive("my_clan", "{}");
    Receive(invitations ? "my_clan_invitation" : "clan_list_suggest", kClans);
    if (invitations) MyTab()->bInvites();
    StepSeconds(0.5f);
    const Ref<RecyclingList> list = Find("clanList")->GetComponent<RecyclingList>();
    for (const auto [row, color] : {std::pair{0, kFull}, {1, kWhite}}) {
      const Ref<Object> shown = list->RowAt(row);
      const Ref<Object> place = shown->FindDescendant("lId");
      EXPECT_TRUE(place->IsActiveSelf()) << row;
      EXPECT_EQ(place->GetComponent<Label>()->Text(), std::to_string(row + 1));
      EXPECT_EQ(shown->FindDescendant("lMember")->GetComponent<Label>()->color, color) << row;
    }
    PopupManager::HideClanPopup();
  }
}

// The clans to join that could not be asked for, offline or unanswered, say why in place of the word that
// none is listed, and a tap on their tab asks again; while they are asked for, no word shows.
TEST_F(ClansTest, TheClansToJoinThatCouldNotBeAskedForSayWhyAndTheirTabAsksAgain) {
  for (const bool online : {false, true}) {
    SCOPED_TRACE(online);
    Online::Edit().clan.TypeMemberClan = CachePvp::HAS_NO_CLAN;
    if (online) GoOnline();
    Open();
    const Ref<Label> word = Find("lNoClan")->GetComponent<Label>();
    Receive("my_clan", "{}");
    Step();
    if (online) {
      EXPECT_FALSE(word->object->IsActiveSelf());
      StepSeconds(11);
    }
    EXPECT_TRUE(word->object->IsActiveSelf());
    EXPECT_EQ(word->Text(), Localize(online ? "list_missing_unanswered" : "list_missing_offline"));

    GoOnline();
    sent.clear();
    MyTab()->bSuggest();
    EXPECT_EQ(Count("clan_list_suggest"), 1);
    EXPECT_FALSE(word->object->IsActiveSelf());
    Receive("clan_list_suggest", R"({"clans":[]})");
    Step();
    EXPECT_TRUE(word->object->IsActiveSelf());
    EXPECT_EQ(word->Text(), Localize("clan_no_suggestion"));
    PopupManager::HideClanPopup();
  }
}

// An empty list of the world's best says that no clan is there yet, and a search that finds none that no clan
// has the name; the best, shown again after such a search, say so again.
TEST_F(ClansTest, TheWorldTabSaysWhetherNoClanIsThereOrNoneHasTheNameLookedFor) {
  GoOnline();
  const Ref<PopupClan> popup = Open();
  popup->bWorld();
  const Ref<Label> word = Find("lNoClanTopWorld")->GetComponent<Label>();
  Receive("clan_list_top_world", R"({"clans":[]})");
  Step();
  EXPECT_TRUE(word->object->IsActiveSelf());
  EXPECT_EQ(word->Text(), Localize("clan_none_yet"));

  Find("inputSearch")->GetComponent<TextInput>()->SetText("Aces");
  Find("worldObject")->GetComponent<ClanWorldTab>()->bSearch();
  Receive("clan_search", R"({"clans":[]})");
  Step();
  EXPECT_TRUE(word->object->IsActiveSelf());
  EXPECT_EQ(word->Text(), Localize("clan_none_found"));

  popup->bChat();
  popup->bWorld();
  Step();
  EXPECT_TRUE(word->object->IsActiveSelf());
  EXPECT_EQ(word->Text(), Localize("clan_none_yet"));
  PopupManager::HideClanPopup();
}

// Offline, a purchase sends nothing and says so; a refusal says why and leaves the shop as it was.
TEST_F(ClansTest, AClanShopPurchaseSaysWhyItFailed) {
  PopupManager::ShowShopClanPopup();
  Step();
  Receive("my_shop", R"({"shop":{"shopItems":[{"id":1,"quantity":10,"price":30}],"medal":40,"resetRemain":3,)"
                     R"("resetPrice":20,"timeToReset":600}})");
  Step();
  const Ref<Object> shop = PopupManager::Find(PopupManager::POPUP_SHOP_CLAN);
  const Ref<Object> slot = shop->FindDescendant("Slot1");
  const auto price = [&] {
    return std::string(slot->FindDescendant("lPrice")->GetComponent<Label>()->Text());
  };
  ASSERT_EQ(price(), "30");

  CallPopup(slot, "Buy");
  EXPECT_EQ(Count("shop_buy_item"), 0);
  EXPECT_EQ(ShownToast(), Localize("notifi_pvp_disconnect_server"));

  NetManager::Instance().UseTestPeer();
  Online::Edit().account.isConnectServer = true;
  CallPopup(slot, "Buy");
  EXPECT_EQ(Count("shop_buy_item"), 1);
  Receive("shop_buy_item", R"({"status":4,"itemId":1})");
  Step();
  EXPECT_EQ(ShownToast(), Localize("msg_item_sold_out"));
  EXPECT_EQ(price(), "30");
  EXPECT_EQ(CachePvp::Medal(), 40);
  PopupManager::HideShopClanPopup();
}

// An offer bought from a stock that has gone since (a restock on another device before the answer came) is
// granted from the answer's stock, and the shop asks for the stock that stands rather than show the gone one.
TEST_F(ClansTest, AClanShopPurchaseFromAStockThatIsGoneAsksForTheShopThatStands) {
  GoOnline();
  PopupManager::ShowShopClanPopup();
  Step();
  Receive("my_shop", R"({"shop":{"shopItems":[{"id":1,"quantity":10,"price":30}],"medal":40,"resetRemain":3,)"
                     R"("resetPrice":20,"timeToReset":600}})");
  Step();
  CallPopup(PopupManager::Find(PopupManager::POPUP_SHOP_CLAN)->FindDescendant("Slot1"), "Buy");
  ASSERT_EQ(Count("shop_buy_item"), 1);
  const int asked = Count("my_shop");
  Receive("shop_buy_item",
          R"({"itemId":1,"stockGone":true,"shop":{"shopItems":[{"id":1,"quantity":10,"price":30,)"
          R"("soldOut":true}],"medal":10,"resetRemain":2,"resetPrice":20,"timeToReset":600}})");
  Step();
  EXPECT_EQ(Count("my_shop"), asked + 1);
  EXPECT_EQ(CachePvp::Medal(), 10);
  ASSERT_EQ(Online().clan.listShopItem.size(), 1);
  EXPECT_FALSE(Online().clan.listShopItem.front()->soldOut);
  PopupManager::HideShopClanPopup();
}

// Online, the shop asks the server for an item that the pilot's medals pay for, exactly or with some left
// over, and says at once that there are too few for one that they do not.
TEST_F(ClansTest, TheClanShopAsksForWhatTheMedalsPayFor) {
  NetManager::Instance().UseTestPeer();
  Online::Edit().account.isConnectServer = true;
  PopupManager::ShowShopClanPopup();
  Step();
  const Ref<Object> slot = PopupManager::Find(PopupManager::POPUP_SHOP_CLAN)->FindDescendant("Slot1");
  int asked = 0;
  for (const auto [medals, isAsked] : {std::pair{29, false}, {30, true}, {31, true}}) {
    Receive("my_shop", fmt::format(R"({{"shop":{{"shopItems":[{{"id":1,"quantity":10,"price":30}}],)"
                                   R"("medal":{},"resetRemain":3,"resetPrice":20,"timeToReset":600}}}})",
                                   medals));
    Step();
    CallPopup(slot, "Buy");
    asked += isAsked;
    EXPECT_EQ(Count("shop_buy_item"), asked) << medals << " medals";
    if (!isAsked) EXPECT_EQ(ShownToast(), Localize("msg_not_enough_medal")) << medals << " medals";
  }
  PopupManager::HideShopClanPopup();
}

// The clan shop's time to its restock counts its hours on past a day, in yellow, as its clock of hours,
// minutes and seconds reads.
TEST_F(ClansTest, TheClanShopsRestockCountsItsHours) {
  PopupManager::ShowShopClanPopup();
  Step();
  const Ref<Label> time =
      PopupManager::Find(PopupManager::POPUP_SHOP_CLAN)->FindDescendant("lResetTime")->GetComponent<Label>();
  for (const auto& [seconds, shown] :
       {std::pair{3599, "00:59:59"}, {86400, "24:00:00"}, {93784, "26:03:04"}}) {
    Receive("my_shop", fmt::format(R"({{"shop":{{"shopItems":[{{"id":1,"quantity":10,"price":30}}],)"
                                   R"("medal":40,"resetRemain":3,"resetPrice":20,"timeToReset":{}}}}})",
                                   seconds));
    Step();
    EXPECT_EQ(time->Text(), Localize("reset_in", {{"time", fmt::format("[FFFF00FF]{}[-]", shown)}}))
        << seconds;
  }
  PopupManager::HideShopClanPopup();
}

// Offline, looking a pilot up says so and offers the search again. The invite panel's background grows from
// 377 to 514 for the found pilot's row, from a top that stays, and its buttons keep to its foot.
TEST_F(ClansTest, TheInvitePanelGrowsForTheFoundPilot) {
  const Ref<ClanInvitePanel> panel = LookUpPilotToInvite("7");
  EXPECT_EQ(Count("player_info"), 0);
  EXPECT_TRUE(Find("buttonFindInviteMember")->IsActiveSelf());
  EXPECT_EQ(ShownToast(), Localize("notifi_pvp_disconnect_server"));
  GoOnline();
  const Ref<Image> background = Find("sBackgroundInviteMember")->GetComponent<Image>();
  const auto top = [&] { return background->object->LocalPosition().y + background->Height() / 2; };
  const auto bottom = [&] { return background->object->LocalPosition().y - background->Height() / 2; };
  EXPECT_EQ(background->Height(), 377);
  const float idleTop = top();
  const float idleGap = Find("gInviteFoot")->LocalPosition().y - bottom();
  panel->bFindMemberInvite();
  EXPECT_EQ(Count("player_info"), 1);
  Receive("player_info", R"({"player":)" + Player("7", 0) + "}");
  Step();
  EXPECT_TRUE(Find("itemInviteMember")->IsActiveSelf());
  EXPECT_EQ(background->Height(), 514);
  EXPECT_EQ(top(), idleTop);
  EXPECT_EQ(Find("gInviteFoot")->LocalPosition().y - bottom(), idleGap);
  panel->OnChangeInputInviteMember();
  EXPECT_EQ(background->Height(), 377);
  PopupManager::HideClanPopup();
}

// A look-up's answer fills the invite panel only while it is the panel's last look-up: once the ID has been
// typed over, or the panel closed and opened again, the pilot that it finds is not offered to invite, where
// its Send invited him under another ID typed.
TEST_F(ClansTest, ALookUpLeftBehindFindsNoPilotToInvite) {
  GoOnline();
  const std::function<void(const Ref<ClanInvitePanel>&)> leavings[] = {
      [](const Ref<ClanInvitePanel>& panel) { panel->OnChangeInputInviteMember(); },
      [](const Ref<ClanInvitePanel>& panel) {
        panel->bCancelInviteMember();
        panel->Open();
      },
  };
  for (const auto& leave : leavings) {
    SCOPED_TRACE(&leave - leavings);
    const Ref<ClanInvitePanel> panel = LookUpPilotToInvite("7");
    leave(panel);
    Receive("player_info", R"({"player":)" + Player("7", 0) + "}");
    Step();
    EXPECT_FALSE(Find("itemInviteMember")->IsActiveSelf());
    panel->bSendMemberInvite();
    EXPECT_EQ(Count("clan_invitation"), 0);

    Find("inputInvite")->GetComponent<TextInput>()->SetText("7");
    panel->bFindMemberInvite();
    Receive("player_info", R"({"player":)" + Player("7", 0) + "}");
    Step();
    EXPECT_TRUE(Find("itemInviteMember")->IsActiveSelf());
    PopupManager::HideClanPopup();
    Step();
  }
}

// The invite panel tells the refusals that it knows, and the plain one in the server's words, and leaves the
// others unsaid: a clan gone meanwhile (10) among them.
TEST_F(ClansTest, TheInvitePanelTellsOnlyTheRefusalsThatItKnows) {
  const struct {
    int status;
    const char* term;
  } cases[] = {{2, "msg_you_not_member_in_clan"},
               {4, "msg_player_was_member_your_clan"},
               {5, "msg_player_joined_other_clan"},
               {7, "msg_player_not_exist"},
               {12, "msg_permission_error"},
               {1, "Not now."},
               {3, nullptr},
               {10, nullptr}};
  GoOnline();
  for (const auto& [status, term] : cases) {
    SCOPED_TRACE(status);
    const Ref<ClanInvitePanel> panel = LookUpPilotToInvite("7");
    Receive("player_info", R"({"player":)" + Player("7", 0) + "}");
    Step();
    panel->bSendMemberInvite();
    Receive("clan_invitation", fmt::format(R"({{"status":{},"member":"7","message":"Not now."}})", status));
    const std::string told = term == nullptr ? "" : status == 1 ? std::string(term) : Localize(term);
    EXPECT_EQ(ShownToast(), told);
    EXPECT_TRUE(Find("buttonSendInviteMemberDeactive")->IsActiveSelf());
    PopupManager::HideClanPopup();
    Step();
  }
}

// A join asked from a clan's card and an invitation taken there tell the refusals that they know, and leave
// the others unsaid, the server's words too. A taken invitation's refusal shows a moment later.
TEST_F(ClansTest, AJoinOrAnInvitationTakenTellsOnlyTheRefusalsThatItKnows) {
  const struct {
    bool fromInvitation;
    int status;
    const char* term;
  } cases[] = {{false, 3, "msg_you_had_in_clan"},
               {false, 20, "msg_not_enough_level"},
               {false, 1, "Not now."},
               {false, 7, nullptr},
               {true, 2, "msg_invitation_not_exist"},
               {true, 1, "Not now."},
               {true, 6, nullptr}};
  GoOnline();
  const Ref<PopupClan> popup = Open();
  for (const auto& [fromInvitation, status, term] : cases) {
    SCOPED_TRACE(fmt::format("{} {}", fromInvitation, status));
    const char* event = fromInvitation ? "clan_invitation_accept" : "clan_join_request";
    JoinOnCard(popup, fromInvitation, event, fmt::format(R"({{"status":{},"message":"Not now."}})", status));
    StepSeconds(fromInvitation ? 1.45f : 0.3f);
    const std::string told = term == nullptr ? "" : status == 1 ? std::string(term) : Localize(term);
    EXPECT_EQ(support::ToastsOnScreen(), told);
    StepSeconds(2);
  }
  PopupManager::HideClanPopup();
}

// The leader's actions on his clan's members, and his leaving, tell the refusals that they know and leave the
// others unsaid; a promotion refused, whatever the status, says that it failed.
TEST_F(ClansTest, AMembersActionTellsOnlyTheRefusalsThatItKnows) {
  const struct {
    int action;
    const char* event;
    int status;
    const char* term;
  } cases[] = {{3, "clan_kick_member", 10, "msg_clan_not_exist"},
               {3, "clan_kick_member", 5, nullptr},
               {4, "clan_leave", 13, "msg_you_not_member_in_clan"},
               {4, "clan_leave", 7, nullptr},
               {1, "clan_revoke_vice_master", 3, nullptr},
               {2, "clan_grant_master", 3, nullptr},
               {0, "clan_grant_vice_master", 5, "error"}};
  GoOnline();
  const Ref<PopupClan> popup = Open();
  popup->bMyClan();
  ReceiveMyClan("[" + Player("7", 0) + "," + Player("8", 0) + "]");
  // What the clan's opening asked and no one answers has given up, and said so, before the actions.
  StepSeconds(Online::kAnswerSeconds + 3);
  for (const auto& [action, event, status, term] : cases) {
    SCOPED_TRACE(fmt::format("{} {}", event, status));
    Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MASTER;
    Online::Picks().memberPlayer = std::make_shared<Pvp::Player>(Pvp::Player{.code = "8"});
    Online::Picks().typeActionMemberClan = action;
    const int asked = Count(event);
    MyTab()->bOkConfirm();
    ASSERT_EQ(Count(event), asked + 1);
    Receive(event, fmt::format(R"({{"status":{},"member":"8","message":"Not now."}})", status));
    EXPECT_EQ(ShownToast(), term ? Localize(term) : "");
  }
  PopupManager::HideClanPopup();
}

// An invitation that the server refuses since the inviter's own clan is full says so, in each language,
// rather than that the clan has no room for him.
TEST_F(ClansTest, AnInvitationToAFullClanSaysThatTheOwnClanIsFull) {
  const struct {
    const char* language;
    std::string_view text;
  } cases[] = {{"English", "Your clan is full."}, {"Spanish", "Tu clan está completo."}};
  GoOnline();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    Localization::SetLanguage(c.language);
    const Ref<ClanInvitePanel> panel = LookUpPilotToInvite("7");
    Receive("player_info", R"({"player":)" + Player("7", 0) + "}");
    Step();
    panel->bSendMemberInvite();
    Receive("clan_invitation", R"({"status":11,"member":"7","message":"Your clan is full."})");
    EXPECT_EQ(ShownToast(), c.text);
    PopupManager::HideClanPopup();
    Step();
  }
}

// A card request's row is 160 high and its bar as long as its share of the request, first or later in the
// room.
TEST_F(ClansTest, ACardRequestsRowShowsItsProgressIn160) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MEMBER;
  Open();
  const std::string notice =
      R"({"id":"n","type":0,"code":"","name":"","contentType":2,"content":"Bo joined the clan","time":1000})";
  Receive("clan_join_chat", R"({"type":0,"histories":[)" + CardRequest("a", "7") + "," +
                                CardRequest("b", "8") + "," + notice + "]}");
  StepSeconds(0.5f);
  const Ref<RecyclingList> list = Find("clanChatList")->GetComponent<RecyclingList>();
  for (int row = 0; row < 2; ++row) {
    const Ref<Object> item = list->RowAt(row);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetComponent<Widget>()->Height(), 160) << row;
    // One card of five came.
    EXPECT_EQ(item->FindDescendant("sBackgroundBar")->GetComponent<Image>()->Width(), 297 / 5) << row;
  }
  // A notice of the clan's own is listed too, in a row of 64.
  ASSERT_EQ(list->Count(), 3);
  const Ref<Object> last = list->RowAt(2);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->GetComponent<Widget>()->Height(), 64);
  EXPECT_EQ(last->FindDescendant("lTextSystem")->GetComponent<Label>()->Text(), "Bo joined the clan");
  EXPECT_NE(last->FindDescendant("lDateSystem")->GetComponent<Label>()->Text().find("1970"),
            std::string::npos);
  EXPECT_FALSE(last->FindDescendant("gChat")->IsActiveSelf());
  PopupManager::HideClanPopup();
}

// The glory bar's fill is as long as the glory reached, in the bar's units, so that it meets each chest's
// mark.
TEST_F(ClansTest, TheGloryBarsFillMeetsTheChestMarks) {
  PopupManager::ShowGloryChestPopup();
  Step();
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_GLORY_CHEST);
  const Ref<Image> fill =
      popup->FindDescendant("sBarProgress")->FindDescendant("Fill")->GetComponent<Image>();
  const auto rightEdge = [&] {
    return fill->object->LocalPosition().x - fill->Width() / 2 + fill->Width() * fill->FillAmount();
  };
  const auto mark = [&](std::string_view name) { return popup->FindDescendant(name)->LocalPosition().x; };
  const auto glory = [&](int points) {
    Receive("clan_tournament_info",
            R"({"clanInfo":{"id":9,"scoreTournament":)" + std::to_string(points) + "}}");
    Step();
  };
  glory(150);
  EXPECT_NEAR(fill->Width() * fill->FillAmount(), 258, 0.5f);
  glory(100);
  EXPECT_NEAR(rightEdge(), mark("Split1"), 1);
  glory(200);
  EXPECT_NEAR(rightEdge(), mark("Split2"), 1);
  glory(300);
  EXPECT_NEAR(rightEdge(), mark("Split3"), 0.5f);
  PopupManager::HideGloryChestPopup();
}

// A glory that the server gives below nothing shows none, and one past the game's count the most that it
// counts, and a chest's glory of none or below it takes the chest's own: the bar's number read "-40", a
// glory past the count wrapped round to a small one, and a chest below nothing drew its mark at the bar's
// start.
TEST_F(ClansTest, TheGloryBarShowsNoGloryBelowNothingNorAChestBelowIt) {
  PopupManager::ShowGloryChestPopup();
  Step();
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_GLORY_CHEST);
  const Ref<Label> number = popup->FindDescendant("lbarProgress")->GetComponent<Label>();
  const Ref<Image> fill =
      popup->FindDescendant("sBarProgress")->FindDescendant("Fill")->GetComponent<Image>();
  const struct {
    const char* glory;
    const char* shown;
    float filled;
  } cases[] = {{"-40", "0", 0}, {"4294967396", "2.147.483.647", 1}, {"150", "150", 258.f / 582}};
  for (const auto& each : cases) {
    Receive("clan_tournament_info",
            std::string(R"({"chests":[{"glory":-100},{"glory":0},{"glory":300}],"clanInfo":{"id":9,)") +
                R"("scoreTournament":)" + each.glory + "}}");
    Step();
    EXPECT_EQ(number->PlainText(), each.shown) << each.glory;
    EXPECT_NEAR(fill->FillAmount(), each.filled, 0.01f) << each.glory;
    EXPECT_NEAR(popup->FindDescendant("Split1")->LocalPosition().x, 172 - 291, 1) << each.glory;
  }
  PopupManager::HideGloryChestPopup();
}

// An achievement's count runs on past its round, a round of glory for each: a clan's thousands of duels won
// in a week read grouped, as every count does, and its row shows the round done: it read "(6000/30) Win 30
// duels" on the colour of the answer before.
TEST_F(ClansTest, TheGloryChestsAchievementsGroupTheirCountsAndShowEachRoundDone) {
  PopupManager::ShowGloryChestPopup();
  Step();
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_GLORY_CHEST);
  const auto show = [&](int current) {
    Receive(
        "clan_tournament_info",
        fmt::format(
            R"({{"clanInfo":{{"id":9}},"achievement":{{"items":[{{"id":1,"max":30,"current":{},"gloryPoint":60}}]}}}})",
            current));
    Step();
  };
  const auto row = [&](std::string_view list) { return popup->FindDescendant(list)->Children().at(0); };
  show(12);
  show(6000);
  EXPECT_EQ(row("listLabelBackgroundNumber")->GetComponent<Label>()->PlainText(),
            "(6.000/30) " + Localize("title_win_pvp_5_times", {{"value", 30}}));
  const Color done = row("listSpriteBackgroundGlory")->GetComponent<Image>()->color;
  show(30);
  EXPECT_EQ(row("listSpriteBackgroundGlory")->GetComponent<Image>()->color, done);
  PopupManager::HideGloryChestPopup();
}

// The glory chest lists the clan's players as the record holds them, the master, the vice masters and the
// members, without sorting them: it sorted them by glory.
TEST_F(ClansTest, TheGloryChestListsTheClanAsTheRecordHoldsIt) {
  PopupManager::ShowGloryChestPopup();
  Step();
  const auto player = [](int code, int glory) {
    return fmt::format(R"({{"code":"{}","name":"P{}","playerClan":{{"scoreTournament":{}}}}})", code, code,
                       glory);
  };
  Receive("clan_tournament_info",
          fmt::format(R"({{"clanInfo":{{"id":9,"master":{},"viceMaster":[{}],"members":[{}]}}}})",
                      player(101, 5), player(102, 50), player(103, 90)));
  StepSeconds(0.5f);
  std::vector<std::string> names;
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_GLORY_CHEST);
  for (const Ref<Object>& row : popup->FindDescendant("memberList")->GetComponent<FriendshipList>()->Rows())
    if (row->IsActiveInScene())
      names.push_back(row->FindDescendant("lName")->GetComponent<Label>()->PlainText());
  EXPECT_EQ(names, (std::vector<std::string>{"P101", "P102", "P103"}));
  PopupManager::HideGloryChestPopup();
}

// A chest's claim names its week: one of another week, late or sent again after a login once a newer week's
// chest stands, pays but leaves that one to claim. One of the week shown, or an older server's, which names
// none, shows it claimed.
TEST_F(ClansTest, AChestClaimOfAnotherWeekLeavesTheChestShownToClaim) {
  CachePvp::SetCode("100001");
  PopupManager::ShowGloryChestPopup();
  Step();
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_GLORY_CHEST);
  constexpr std::string_view kChest =
      R"("chest": {"glory": 100, "gold": 3000, "gem": 20, "universalCard": 5})";
  const auto show = [&] {
    Receive("clan_tournament_info",
            fmt::format(R"({{"period": 2900, "endTournament": true, "canReward": true, "rewarded": false, {},
                "clanInfo": {{"id": 9}}}})",
                        kChest));
    Step();
  };
  const auto answer = [&](int named) {
    Receive("clan_tournament_claim", fmt::format(R"({{"reward": true, "period": {}, {}}})", named, kChest));
    Step();
  };
  const auto isClaimed = [&] {
    return !popup->FindDescendant("buttonClaim")->IsActiveSelf() &&
           popup->FindDescendant("buttonClaimed")->IsActiveSelf();
  };
  show();
  const Value told = Value::Map{
      {"event", "clan_tournament_claim"}, {"fields", Value::Map{{"reward", true}}}, {"purchaseId", "told-1"}};
  NetManager::Receive("claims_unsettled", Value::Map{{"claims", Value::List{told}}});
  Step();
  answer(2899);
  EXPECT_FALSE(isClaimed());
  EXPECT_TRUE(popup->FindDescendant("buttonClaim")->IsActiveSelf());

  for (const int named : {2900, 0}) {
    SCOPED_TRACE(named);
    show();
    popup->GetComponent<PopupGloryChest>()->bClaim();
    answer(named);
    EXPECT_TRUE(isClaimed());
  }
  PopupManager::HideGloryChestPopup();
}

// Each opening of the glory chest lists only the clan that its own answer brings: until that answer, and
// after one that brings no clan, as to a pilot who has left his, no row shows, where the rows of the opening
// before stayed.
TEST_F(ClansTest, TheGloryChestListsOnlyTheClanOfItsOwnAnswer) {
  const auto shownRows = [] {
    const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_GLORY_CHEST);
    int shown = 0;
    for (const Ref<Object>& row : popup->FindDescendant("memberList")->GetComponent<FriendshipList>()->Rows())
      shown += row->IsActiveInScene();
    return shown;
  };
  for (const std::string_view noClan : {R"({"status":10})", R"({"status":1,"message":"busy"})", R"({})"}) {
    PopupManager::ShowGloryChestPopup();
    Step();
    Receive("clan_tournament_info",
            R"({"clanInfo":{"id":9,"members":[{"code":"101","name":"A"},{"code":"102","name":"B"}]}})");
    StepSeconds(0.5f);
    ASSERT_EQ(shownRows(), 2);
    PopupManager::HideGloryChestPopup();
    Step();

    PopupManager::ShowGloryChestPopup();
    Step();
    EXPECT_EQ(shownRows(), 0) << "before the answer";
    Receive("clan_tournament_info", std::string(noClan));
    StepSeconds(0.5f);
    EXPECT_EQ(shownRows(), 0) << noClan;
    PopupManager::HideGloryChestPopup();
    Step();
  }
}

// The server's seconds to the clan tournament's end are shown as they stand, in the glory chest and in the
// clan's popup, however far beyond an int, as hours, minutes and seconds, the hours counting on past a day.
TEST_F(ClansTest, TheClanTournamentsTimeIsShownAsItStands) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MEMBER;
  Open();
  PopupManager::ShowGloryChestPopup();
  Step();
  const Ref<Object> chest = PopupManager::Find(PopupManager::POPUP_GLORY_CHEST);
  const std::vector<std::pair<int64_t, std::string>> cases = {{7384, "02:03:04"},
                                                              {7 * 86400 - 1, "167:59:59"},
                                                              {int64_t{1} << 31, "596.523:14:08"},
                                                              {int64_t{30000} * 86400, "720.000:00:00"},
                                                              {int64_t{1} << 32, "1.193.046:28:16"}};
  for (const auto& [seconds, shown] : cases) {
    Receive("clan_tournament_info", fmt::format(R"({{"remainTime":{},"clanInfo":{{"id":9}}}})", seconds));
    Step();
    const std::string inChest = chest->FindDescendant("lStatusTime")->GetComponent<Label>()->Text();
    EXPECT_NE(inChest.find(shown), std::string::npos) << seconds << " " << inChest;
    EXPECT_EQ(Find("lStatusTime")->GetComponent<Label>()->Text(), shown) << seconds;
  }
  PopupManager::HideGloryChestPopup();
  PopupManager::HideClanPopup();
}

// The clan's countdowns of the server's seconds count the background, in which the window runs no frames and
// counts the span as skipped: the card request's wait, the clan tournament's end in the clan's popup and in
// the glory chest, and the shop's restock, each come back less the span, as the server counts them.
TEST_F(ClansTest, TheClansCountdownsCountTheBackground) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MEMBER;
  GoOnline();
  Open();
  Receive(
      "clan_join_chat",
      R"({"type":0,"histories":[{"id":"b","type":0,"code":"100001","name":"P","contentType":1,)"
      R"("content":"{\"cardType\":10,\"maxCanReceive\":5,\"received\":5,\"remainTime\":900}","time":1000}]})");
  PopupManager::ShowGloryChestPopup();
  Step();
  Receive("clan_tournament_info", R"({"remainTime":7384,"clanInfo":{"id":9}})");
  PopupManager::ShowShopClanPopup();
  Step();
  Receive("my_shop",
          R"({"shop":{"shopItems":[],"medal":40,"resetRemain":3,"resetPrice":20,"timeToReset":4000}})");
  Step();
  const auto label = [](PopupKey popup, std::string_view name) {
    return PopupManager::Find(popup)->FindDescendant(name)->GetComponent<Label>();
  };
  const std::vector<std::pair<Ref<Label>, int64_t>> countdowns = {
      {label(PopupManager::POPUP_CLAN, "lStatusTimeDonate"), 900},
      {label(PopupManager::POPUP_CLAN, "lStatusTime"), 7384},
      {label(PopupManager::POPUP_GLORY_CHEST, "lStatusTime"), 7384},
      {label(PopupManager::POPUP_SHOP_CLAN, "lResetTime"), 4000},
  };
  Countdown::Skip(600);
  StepSeconds(1.5f);
  for (const auto& [shown, seconds] : countdowns) {
    const std::string text = shown->Text();
    const auto shows = [&text](int64_t left) {
      return text.find(CountdownLabel::Text(TimeSpan::FromSeconds(static_cast<double>(left)))) !=
             std::string::npos;
    };
    EXPECT_TRUE(shows(seconds - 601) || shows(seconds - 602)) << shown->object->name << ": " << text;
  }
  PopupManager::HideShopClanPopup();
  PopupManager::HideGloryChestPopup();
  PopupManager::HideClanPopup();
}

TEST(ClanCardTypes, EveryShipWithCardsEveryDroneAndEveryWingWithItsKey) {
  const auto types = PopupSelectCardType::CardTypes();
  ASSERT_EQ(types.size(), 24u);
  EXPECT_EQ(types[0].second, Key::ITEM_CARD_PLANE_1);
  EXPECT_EQ(types[9].second, Key::ITEM_CARD_PLANE_10);
  EXPECT_EQ(types[9].first.type, 12);
  EXPECT_EQ(types[17].second, Key::ITEM_CARD_WINGMAN_8);
  EXPECT_EQ(types[23].second, Key::ITEM_CARD_WING_5);
}

// The chat tab's two views: each joins its room and leaves the other's, the view shown is not joined again,
// and a line goes without the blanks around it to the room of the view shown; blanks alone go nowhere.
TEST_F(ClansTest, TheChatTabsViewsJoinTheirRoomsAndSendTheirLinesThere) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MEMBER;
  GoOnline();
  Open();
  const Ref<Object> tab = Find("chatObject");
  const Ref<TextInput> input = Find("inputChat")->GetComponent<TextInput>();
  struct Step {
    std::string_view operation;
    std::string_view typed;  // For bSendChat.
    std::vector<std::string> requests;
  };
  const Step kSteps[] = {
      {"bChatClan", "", {}},
      {"bSendChat", "  for the clan  ", {"clan_chat 0 for the clan"}},
      {"bChatWorld", "", {"clan_leave_chat 0", "clan_join_chat 1"}},
      {"bChatWorld", "", {}},
      {"bSendChat", "\thello world ", {"clan_chat 1 hello world"}},
      {"bSendChat", " \r\n ", {}},
      {"bChatClan", "", {"clan_leave_chat 1", "clan_join_chat 0"}},
  };
  for (const Step& step : kSteps) {
    sent.clear();
    if (step.operation == "bSendChat") input->SetText(std::string(step.typed));
    CallPopup(tab, step.operation);
    std::vector<std::string> requests;
    for (CSMessage& request : sent) {
      std::string shown = fmt::format("{} {}", request.event, request.fields["type"].AsInt());
      if (request.event == "clan_chat") shown += " " + request.fields["content"].AsText();
      requests.push_back(shown);
    }
    EXPECT_EQ(requests, step.requests) << step.operation << " " << step.typed;
  }
  // Closing the popup from the clan's view leaves the clan's room.
  sent.clear();
  PopupManager::HideClanPopup();
  ASSERT_EQ(Count("clan_leave_chat"), 1);
  EXPECT_EQ(std::ranges::find(sent, "clan_leave_chat", &CSMessage::event)->fields["type"].AsInt(), 0);
}

// A clan line typed offline would be lost: nothing goes, the game says that it is offline and the line stays
// in the field; once online it goes, and the field empties.
TEST_F(ClansTest, AClanLineTypedOfflineStaysInTheFieldAndSaysSo) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MEMBER;
  Open();
  const Ref<TextInput> input = Find("inputChat")->GetComponent<TextInput>();
  input->SetText("hello");
  CallPopup(Find("chatObject"), "bSendChat");
  EXPECT_EQ(Count("clan_chat"), 0);
  EXPECT_EQ(input->Text(), "hello");
  EXPECT_EQ(ShownToast(), Localize("notifi_pvp_disconnect_server"));

  GoOnline();
  CallPopup(Find("chatObject"), "bSendChat");
  EXPECT_EQ(Count("clan_chat"), 1);
  EXPECT_EQ(input->Text(), "");
  PopupManager::HideClanPopup();
}

// A clan line that the server did not answer may have been posted: it comes back to the field under the id
// that it went with, so that Send tapped again is the same line. A line typed anew, or changed, is a new one,
// and so is one sent after the player moved to another clan or account: its id names a line of another room.
TEST_F(ClansTest, AClanLineThatCameBackGoesAgainUnderItsId) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MEMBER;
  Online::Edit().clan.clanId = 7;
  Open();
  GoOnline();
  const Ref<TextInput> input = Find("inputChat")->GetComponent<TextInput>();
  enum class Since { Nothing, OtherClan, OtherAccount };
  struct Case {
    std::string_view typed;  // Empty: the field as the line came back to it.
    bool isSameLine;
    int answers;  // Those that come, late ones first, before the game gives up.
    Since since = Since::Nothing;
  };
  constexpr Case kCases[] = {
      {"hello", false, 0},
      {"", true, 0},
      {"", true, 3},
      {"hello", false, 0},
      {"hello again", false, 0},
      {"", false, 0, Since::OtherClan},
      {"", true, 0},
      {"", false, 0, Since::OtherAccount},
      {"", true, 0},
  };
  const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::string lastId;
  for (const Case& row : kCases) {
    if (!row.typed.empty()) input->SetText(std::string(row.typed));
    if (row.since == Since::OtherClan) Online::Edit().clan.clanId = 8;
    if (row.since == Since::OtherAccount) CachePvp::SetCode("100002");
    const std::string text = input->Text();
    CallPopup(Find("chatObject"), "bSendChat");
    const Value& lineId = sent.back().fields["lineId"];
    ASSERT_TRUE(lineId.IsText()) << text;
    EXPECT_TRUE(std::regex_match(lineId.AsText(), uuid)) << lineId.AsText();
    EXPECT_EQ(lineId.AsText() == lastId, row.isSameLine) << text;
    lastId = lineId.AsText();
    for (int answer = 0; answer < row.answers; ++answer)
      Receive("clan_chat", R"({"chat":{"id":"s1","type":0,"code":"100001","content":"hello"}})");
    StepSeconds(Online::kAnswerSeconds + 1);
    EXPECT_EQ(input->Text(), row.answers > 0 ? "" : text) << text;
  }
  PopupManager::HideClanPopup();
}

// A line that came back to the field, the game having given up on it twice, may have been posted all the
// same: once a line of this player's with its text arrives in the clan's room, late, the field empties and
// its id is dropped, so that the same text typed later is a new line. Any other line leaves the field as it
// is.
TEST_F(ClansTest, AClanLineThatArrivesAfterTheGameGaveUpLeavesTheField) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MEMBER;
  Open();
  GoOnline();
  const Ref<TextInput> input = Find("inputChat")->GetComponent<TextInput>();
  struct Case {
    std::string_view line;
    std::string_view typedSince;  // Typed over the line once it came back, or nothing.
    std::string_view arrives;     // The room's line, as the server sends it.
    bool empties;
    bool dropsId;
  };
  constexpr Case kCases[] = {
      {"one", "", R"({"id":"s1","type":0,"code":"100001","content":"one"})", true, true},
      {"  two  ", "", R"({"id":"s2","type":0,"code":"100001","content":"two"})", true, true},
      {"three", "", R"({"id":"s3","type":0,"code":"100002","content":"three"})", false, false},
      {"four", "", R"({"id":"s4","type":0,"code":"100001","content":"four again"})", false, false},
      {"five", "", R"({"id":"s5","type":1,"code":"100001","content":"five"})", false, false},
      {"six", "six more", R"({"id":"s6","type":0,"code":"100001","content":"six"})", false, true},
  };
  for (const Case& row : kCases) {
    const std::string line(row.line);
    input->SetText(line);
    for (int tap = 0; tap < 2; ++tap) {
      CallPopup(Find("chatObject"), "bSendChat");
      StepSeconds(Online::kAnswerSeconds + 1);
    }
    ASSERT_EQ(input->Text(), line);
    const std::string lineId = sent.back().fields["lineId"].AsText();
    if (!row.typedSince.empty()) input->SetText(std::string(row.typedSince));
    const std::string before = input->Text();
    for (int answer = 0; answer < 2; ++answer)
      Receive("clan_chat", fmt::format(R"({{"chat":{}}})", row.arrives));
    Step();
    EXPECT_EQ(input->Text(), row.empties ? "" : before) << line;
    input->SetText(line);
    CallPopup(Find("chatObject"), "bSendChat");
    EXPECT_EQ(sent.back().fields["lineId"].AsText() != lineId, row.dropsId) << line;
    // The answers to the taps that another pilot's line did not answer, and the line's own.
    while (Online::IsWaiting("clan_chat"))
      Receive("clan_chat", R"({"chat":{"id":"own","type":0,"code":"100001","content":"sent"}})");
    input->Clear();
  }
  PopupManager::HideClanPopup();
}

// A clan line that the server refused (too soon, too long) says why in its words and comes back to the field,
// where the player has typed nothing since, so that he can send it once he may; it was never posted, so Send
// sends it as a new line. A field typed over keeps what the player typed.
TEST_F(ClansTest, AClanLineThatTheServerRefusedComesBackToAnEmptyField) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MEMBER;
  Open();
  GoOnline();
  const Ref<TextInput> input = Find("inputChat")->GetComponent<TextInput>();
  struct Case {
    std::string_view refusal;
    std::string_view typedSince;
    std::string_view field;
  };
  constexpr Case kCases[] = {
      {R"({"status":3,"message":"Wait a moment before you write again."})", "", "hello"},
      {R"({"status":4,"message":"That message is too long."})", "", "hello"},
      {R"({"status":3,"message":"Wait a moment before you write again."})", "hi there", "hi there"},
  };
  for (const Case& row : kCases) {
    input->SetText("hello");
    CallPopup(Find("chatObject"), "bSendChat");
    const std::string lineId = sent.back().fields["lineId"].AsText();
    EXPECT_EQ(input->Text(), "");
    if (!row.typedSince.empty()) input->SetText(std::string(row.typedSince));
    Receive("clan_chat", std::string(row.refusal));
    EXPECT_NE(ShownToast().find(ParseJson(row.refusal).value()["message"].AsText()), std::string::npos)
        << row.refusal;
    EXPECT_EQ(input->Text(), row.field) << row.refusal;
    input->SetText("hello");
    CallPopup(Find("chatObject"), "bSendChat");
    EXPECT_NE(sent.back().fields["lineId"].AsText(), lineId) << row.refusal;
    Receive("clan_chat", R"({"chat":{"id":"own","type":0,"code":"100001","content":"hello"}})");
    input->Clear();
  }
  PopupManager::HideClanPopup();
}

// The clan's header shows its figures whole in either language, a place of three figures beside points of
// five: the points' label held three figures, so that "Points: 9.925" ended in an ellipsis.
TEST_F(ClansTest, TheOwnClansHeaderShowsItsFiguresWhole) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MEMBER;
  GoOnline();
  // English last, as the other tests read.
  for (const char* language : {"Spanish", "English"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(Localization::SetLanguage(language));
    const Ref<PopupClan> popup = Open();
    popup->bMyClan();
    Receive("my_clan",
            R"({"info":{"id":9,"name":"Aces","size":60,"totalMember":60,"rank":999,"score":99999,"type":1,)"
            R"("master":)" +
                Player("100001", 2) + "}}");
    Step();
    for (const char* name : {"lMemberClan", "lTypeClan", "lRankClan", "lScoreClan"}) {
      const Ref<Label> label = Find(name)->GetComponent<Label>();
      EXPECT_FALSE(label->Layout().cutShort) << label->PlainText();
    }
    PopupManager::HideClanPopup();
  }
}

}  // namespace
}  // namespace korvane
