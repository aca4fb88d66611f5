// The clan answers that change the player's own state: his role, his cards, his gems and medals.
#include "online/protocol/clan_messages.h"

#include <tuple>

#include <fmt/core.h>

#include "app/popups/popup_manager.h"
#include "core/event_name.h"
#include "core/save/sorn/cards.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using ClanMessagesTest = support::EngineTest;

void Receive(std::string_view event, std::string_view json) {
  NetManager::Receive(event, ParseJson(json).value());
}

// As the answer to a request of the same event: only such an answer charges or grants.
void Answer(std::string_view event, std::string_view json) {
  CSMessage{"Asked", std::string(event), Value::Map{}}.Send();
  Receive(event, json);
}

TEST_F(ClanMessagesTest, TheOwnRoleFollowsTheClanRecord) {
  CachePvp::SetCode("500");
  const std::vector<std::pair<std::string_view, int>> cases = {
      {R"({"info":{"id":7,"master":{"code":"500"},"viceMaster":[{"code":"500"}]}})", CachePvp::CLAN_MASTER},
      {R"({"info":{"id":7,"master":{"code":"1"},"viceMaster":[{"code":"2"},{"code":"500"}]}})",
       CachePvp::CLAN_VICE_MASTER},
      {R"({"info":{"id":7,"master":{"code":"1"}}})", CachePvp::CLAN_MEMBER},
      // A clan without a master, or without vice masters, still gives a role.
      {R"({"info":{"id":7,"members":[{"code":"500"}]}})", CachePvp::CLAN_MEMBER},
      {R"({})", CachePvp::HAS_NO_CLAN},
  };
  for (const auto& [json, role] : cases) {
    Receive("my_clan", json);
    EXPECT_EQ(Online().clan.TypeMemberClan, role) << json;
  }
  EXPECT_EQ(Online().clan.clanId, 0);
  EXPECT_EQ(Online().clan.clanInfo, nullptr);
  // A failed answer keeps what is known.
  Receive("my_clan", R"({"info":{"id":7,"master":{"code":"500"}}})");
  Receive("my_clan", R"({"status":1})");
  EXPECT_EQ(Online().clan.TypeMemberClan, CachePvp::CLAN_MASTER);
  EXPECT_EQ(Online().clan.clanId, 7);
}

// The screens only read what these answers record, and hear of it on the clan view's `changed`.
TEST_F(ClanMessagesTest, TheAnswersThatMoveThePlayerInOrOutOfAClanRecordItThemselves) {
  int told = 0;
  Online().clan.changed.Add(Owner{}, [&] { ++told; });
  const std::vector<std::tuple<std::string_view, std::string_view, int>> cases = {
      {"clan_create", R"({"info":{"id":7}})", CachePvp::CLAN_MASTER},
      {"clan_grant_master", R"({"member":"9"})", CachePvp::CLAN_MEMBER},
      {"clan_leave", R"({})", CachePvp::HAS_NO_CLAN},
      {"clan_invitation_accept", R"({})", CachePvp::CLAN_MEMBER},
      // A refusal changes nothing.
      {"clan_leave", R"({"status":16})", CachePvp::CLAN_MEMBER},
  };
  for (const auto& [event, json, role] : cases) {
    Answer(event, json);
    EXPECT_EQ(Online().clan.TypeMemberClan, role) << event << " " << json;
  }
  EXPECT_EQ(told, 4);

  Receive("clan_join_request", R"({"id":3})");
  Receive("clan_join_request", R"({"id":3})");
  Receive("clan_join_request", R"({"id":4,"status":11})");
  EXPECT_EQ(Online().clan.listClanIdRequest, std::vector<std::int64_t>{3});
  Receive("my_clan_request", R"({"clans":[{"id":5},{"id":6}]})");
  EXPECT_EQ(Online().clan.listClanIdRequest, (std::vector<std::int64_t>{5, 6}));
}

// A leave answered for the clan that a stale screen showed keeps the game in the clan heard of since.
TEST_F(ClanMessagesTest, ALeaveOfAnotherClanThanTheOneHeldKeepsTheOneHeld) {
  CachePvp::SetCode("500");
  Receive("my_clan", R"({"info":{"id":8,"master":{"code":"1"},"members":[{"code":"500"}]}})");
  Receive("clan_leave", R"({"id":7})");
  EXPECT_EQ(Online().clan.TypeMemberClan, CachePvp::CLAN_MEMBER);
  Receive("clan_leave", R"({"id":8})");
  EXPECT_EQ(Online().clan.TypeMemberClan, CachePvp::HAS_NO_CLAN);
}

std::vector<std::string> CodesOf(const std::optional<std::vector<Pvp::Player>>& list) {
  std::vector<std::string> codes;
  for (const Pvp::Player& player : list.value_or(std::vector<Pvp::Player>{}))
    codes.push_back(player.code);
  return codes;
}

// A change of the own clan moves players in the record held, and the screens hear of it as of a record.
TEST_F(ClanMessagesTest, AChangeOfTheOwnClanMovesItsPlayersInTheRecordHeld) {
  CachePvp::SetCode("500");
  int heard = 0;
  Online().clan.myClan.Add(Owner{}, [&](const SCMyClan&) { ++heard; });
  // Before any record, and for another clan, a change is dropped.
  Receive("my_clan_change", R"({"clanId":7,"info":{"id":7,"totalMember":9},"came":[{"code":"3"}]})");
  EXPECT_EQ(Online().clan.clanInfo, nullptr);
  Receive("my_clan", R"({"info":{"id":7,"name":"Nova","totalMember":3,"master":{"code":"1"},
                        "viceMaster":[{"code":"500"}],"members":[{"code":"2"}]}})");
  Receive("my_clan_change", R"({"clanId":8,"info":{"id":8},"gone":["2"]})");
  ASSERT_EQ(heard, 1);

  const auto role = [](int type) { return fmt::format(R"({{"type":{}}})", type); };
  using Case = std::tuple<std::string, std::string, std::vector<std::string>, std::vector<std::string>, int>;
  const std::vector<Case> cases = {
      // One came and one left; the figures are the change's, the lists stay.
      {fmt::format(R"("info":{{"id":7,"name":"Nova","totalMember":3}},"came":[{{"code":"3","playerClan":{}}}],
                   "places":[0],"gone":["2"])",
                   role(0)),
       "1",
       {"500"},
       {"3"},
       CachePvp::CLAN_VICE_MASTER},
      // The own demotion, at the place that the server's order gives, and the same player again.
      {fmt::format(
           R"("came":[{{"code":"500","playerClan":{}}},{{"code":"3","playerClan":{}}}],"places":[1,0])",
           role(0), role(0)),
       "1",
       {},
       {"3", "500"},
       CachePvp::CLAN_MEMBER},
      // The clan handed over: the new master and the old one.
      {fmt::format(R"("came":[{{"code":"1","playerClan":{}}},{{"code":"3","playerClan":{}}}],"places":[1,0])",
                   role(0), role(2)),
       "3",
       {},
       {"500", "1"},
       CachePvp::CLAN_MEMBER},
      {fmt::format(R"("came":[{{"code":"500","playerClan":{}}},{{"code":"3","playerClan":{}}}],"places":[0,0],
                   "gone":["1"])",
                   role(2), role(0)),
       "500",
       {},
       {"3"},
       CachePvp::CLAN_MASTER},
      // Without a place, or past the end, one goes last.
      {fmt::format(R"("came":[{{"code":"4","playerClan":{}}},{{"code":"5","playerClan":{}}}],"places":[9])",
                   role(0), role(0)),
       "500",
       {},
       {"3", "4", "5"},
       CachePvp::CLAN_MASTER},
  };
  for (const auto& [fields, master, vice, members, own] : cases) {
    Receive("my_clan_change", fmt::format(R"({{"clanId":7,{}}})", fields));
    const ClanInfo& held = *Online().clan.clanInfo;
    EXPECT_EQ(held.master ? held.master->code : "", master) << fields;
    EXPECT_EQ(CodesOf(held.viceMaster), vice) << fields;
    EXPECT_EQ(CodesOf(held.members), members) << fields;
    EXPECT_EQ(Online().clan.TypeMemberClan, own) << fields;
    EXPECT_EQ(CodesOf(Online().clan.scMyClan->info->members), members) << fields;
  }
  EXPECT_EQ(Online().clan.clanInfo->name, "Nova");
  EXPECT_EQ(Online().clan.clanInfo->totalMember, 3);
  EXPECT_EQ(heard, 1 + static_cast<int>(cases.size()));
  Online().clan.myClan.Remove(Owner{});
}

// A change of the join requests moves them in a leader's list, for his own clan alone.
TEST_F(ClanMessagesTest, AChangeOfTheJoinRequestsMovesThemInTheList) {
  CachePvp::SetCode("500");
  Receive("my_clan", R"({"info":{"id":7,"master":{"code":"500"},"totalJoinRequest":2}})");
  std::vector<std::shared_ptr<Pvp::Player>> requests;
  for (const char* code : {"1", "2"})
    requests.push_back(std::make_shared<Pvp::Player>(Pvp::Player{.code = code}));
  int heard = 0;
  Online().clan.joinRequestsChanged.Add(Owner{}, [&](const SCClanMemberRequestChange& change) {
    ++heard;
    ApplyJoinRequestChange(requests, change);
  });
  Receive("clan_member_request_change", R"({"clanId":8,"came":[{"code":"9"}],"totalJoinRequest":1})");
  Receive("clan_member_request_change",
          R"({"clanId":7,"came":[{"code":"3"},{"code":"1"}],"gone":["2"],"totalJoinRequest":2})");
  std::vector<std::string> codes;
  for (const std::shared_ptr<Pvp::Player>& player : requests)
    codes.push_back(player->code);
  EXPECT_EQ(codes, (std::vector<std::string>{"3", "1"}));
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(Online().clan.clanInfo->totalJoinRequest, 2);
  Online().clan.joinRequestsChanged.Remove(Owner{});
}

// Nothing of what one run learnt from the server, or handed from screen to screen, reaches the next, and
// the listeners go with it.
TEST_F(ClanMessagesTest, ANewRunStartsWithFreshOnlineState) {
  int told = 0;
  Online().clan.changed.Add(Owner{}, [&] { ++told; });
  Answer("clan_create", R"({"info":{"id":7}})");
  Online::Picks().cachedPlayer = std::make_shared<Pvp::Player>();
  Online::Picks().typePVP = 2;
  Restart();
  EXPECT_EQ(Online().clan.TypeMemberClan, CachePvp::CLAN_LOADING);
  EXPECT_EQ(Online::Picks().cachedPlayer, nullptr);
  EXPECT_EQ(Online::Picks().typePVP, 0);
  Online().clan.changed.Raise();
  EXPECT_EQ(told, 1);
}

TEST_F(ClanMessagesTest, AGiftTakesOneCardNeverBelowNoneAndSetsTheMedals) {
  const Device ship6{DeviceKind::Aircraft, 6};
  save::Cards::SetDeviceCards(ship6, 1, Why_SourceSink::Test, Where_SourceSink::Test);
  int published = 0;
  Online().clan.donated.Add(Owner{}, [&](const SCDonate&) { ++published; });
  // Two gifts of the one card were in flight.
  Answer("donate", R"({"chatId":"a","planeId":13,"medal":10,"incrementMedal":10})");
  Answer("donate", R"({"chatId":"b","planeId":13,"medal":20,"incrementMedal":10})");
  EXPECT_EQ(save::Cards::GetDeviceCards(ship6), 0);
  EXPECT_EQ(CachePvp::Medal(), 20);
  // A refusal and a general card change nothing, and are still told.
  Answer("donate", R"({"status":5,"chatId":"c","planeId":13,"medal":99})");
  Answer("donate", R"({"chatId":"d","planeId":15,"medal":30})");
  EXPECT_EQ(save::Cards::GetDeviceCards(ship6), 0);
  EXPECT_EQ(published, 4);
  Online().clan.donated.Remove(Owner{});
}

TEST_F(ClanMessagesTest, GivenCardsArriveOnceEach) {
  const Device wing4{DeviceKind::Wing, 4};
  const int before = save::Cards::GetDeviceCards(wing4);
  Receive("donate_card_queue", R"({"id":1,"chatId":"a","cardType":44,"cardAmount":3,"realTime":true})");
  Receive("donate_card_queue",
          R"({"status":1,"id":2,"chatId":"a","cardType":44,"cardAmount":3,"realTime":true})");
  EXPECT_EQ(save::Cards::GetDeviceCards(wing4), before + 3);

  // Cards given while the player was away are taken in a fight, with no popup over it, and shown to him on a
  // menu, by the run-long registry.
  LoadScene("LevelTryPlane");
  Receive("donate_card_queue", R"({"id":4,"chatId":"e","cardType":44,"cardAmount":1,"realTime":false})");
  EXPECT_EQ(save::Cards::GetDeviceCards(wing4), before + 4);
  EXPECT_FALSE(PopupManager::IsActive(PopupManager::POPUP_RECEIVE_REQUEST));
  LoadScene("Home");
  Receive("donate_card_queue", R"({"id":3,"chatId":"b","cardType":44,"cardAmount":2,"realTime":false})");
  EXPECT_EQ(save::Cards::GetDeviceCards(wing4), before + 6);
  const Ref<Object> shown = PopupManager::Find(PopupManager::POPUP_RECEIVE_REQUEST);
  ASSERT_TRUE(shown && shown->IsActiveInScene());
  EXPECT_EQ(shown->FindDescendant("lCardAmount")->GetComponent<Label>()->PlainText(), "2");

  // The largest gift that fits fills the count up, and wraps it round to nothing no more.
  Receive("donate_card_queue", R"({"chatId":"c","cardType":44,"cardAmount":2147483647,"realTime":true})");
  EXPECT_EQ(save::Cards::GetDeviceCards(wing4), 2147483647);
}

// The own membership that profiles and badges show, and uploads carry, is the clan that the server last told:
// the login's stays only until then.
TEST_F(ClanMessagesTest, TheOwnMembershipFollowsWhatTheServerLastToldOfTheClan) {
  CachePvp::SetCode("500");
  CachePvp::SetPlayerClan(
      Pvp::PlayerClan{.id = 3, .name = "At Login", .status = Pvp::PlayerClan::STATE_ACCEPTED});
  struct Case {
    std::string_view event;
    std::string_view json;
    int64_t id;
    std::string name;
    int type;
  };
  const std::vector<Case> cases = {
      // A join.
      {"my_clan", R"({"info":{"id":7,"name":"Nova","master":{"code":"1"},
                              "members":[{"code":"500","playerClan":{"id":7,"score":40}}]}})",
       7, "Nova", CachePvp::CLAN_MEMBER},
      // A rename, and a promotion, told to the members as a change.
      {"my_clan_change", R"({"clanId":7,"info":{"id":7,"name":"Nova Prime"},
                                     "came":[{"code":"500","playerClan":{"type":1}}],"places":[0]})",
       7, "Nova Prime", CachePvp::CLAN_VICE_MASTER},
      // A kick, as a record of no clan.
      {"my_clan", R"({})", 0, "", CachePvp::CLAN_MEMBER},
      {"clan_create", R"({"info":{"id":9,"name":"Wolves","master":{"code":"500"}}})", 9, "Wolves",
       CachePvp::CLAN_MASTER},
      // A handover, which the server tells its giver by its answer alone.
      {"clan_grant_master", R"({"member":"9"})", 9, "Wolves", CachePvp::CLAN_MEMBER},
      {"clan_leave", R"({"id":9})", 0, "", CachePvp::CLAN_MEMBER},
  };
  for (const auto& [event, json, id, name, type] : cases) {
    CachePvp::SetGem(500, Why_SourceSink::Test, Where_SourceSink::Test);
    Answer(event, json);
    EXPECT_EQ(CachePvp::PlayerClan().id, id) << json;
    EXPECT_EQ(CachePvp::PlayerClan().name, name) << json;
    EXPECT_EQ(CachePvp::PlayerClan().type, type) << json;
    EXPECT_EQ(CachePvp::MyInfo().playerClan->name, name) << json;
  }
}

// A founding asked again after the login, whose profile has set the role, names the clan as it stands: the
// founder may have handed it over on another device, or left it, and still pays for it once.
TEST_F(ClanMessagesTest, AFoundingAskedAgainTakesTheRoleFromTheClanAsItStands) {
  CachePvp::SetCode("500");
  const std::vector<std::tuple<std::string_view, int, int>> cases = {
      {R"({"info":{"id":7,"master":{"code":"500"}}})", CachePvp::CLAN_MEMBER, CachePvp::CLAN_MASTER},
      {R"({"info":{"id":7,"master":{"code":"1"},"viceMaster":[{"code":"500"}]}})", CachePvp::CLAN_MEMBER,
       CachePvp::CLAN_VICE_MASTER},
      {R"({"info":{"id":7,"master":{"code":"1"},"members":[{"code":"500"}]}})", CachePvp::CLAN_MASTER,
       CachePvp::CLAN_MEMBER},
      {R"({})", CachePvp::HAS_NO_CLAN, CachePvp::HAS_NO_CLAN},
  };
  for (const auto& [json, atLogin, role] : cases) {
    CachePvp::SetGem(500, Why_SourceSink::Test, Where_SourceSink::Test);
    Online::Edit().clan.TypeMemberClan = atLogin;
    Answer("clan_create", json);
    EXPECT_EQ(Online().clan.TypeMemberClan, role) << json;
    EXPECT_EQ(CachePvp::GetGem(), 400) << json;
  }
}

TEST_F(ClanMessagesTest, TheClansPriceIsTakenByTheAnswerOnlyOnSuccess) {
  CachePvp::SetGem(500, Why_SourceSink::Test, Where_SourceSink::Test);
  Answer("clan_create", R"({"status":3})");
  EXPECT_EQ(CachePvp::GetGem(), 500);
  Answer("clan_create", R"({"info":{"id":9,"name":"Nova"}})");
  EXPECT_EQ(CachePvp::GetGem(), 400);
}

// The number comes from the server: one beyond the nine pictures is the first, as the clan's form shows it.
TEST_F(ClanMessagesTest, EmblemsCountFromSpriteTwo) {
  const std::vector<std::pair<int, std::string_view>> cases = {
      {0, "avt_Avt_02"},         {7, "avt_Avt_09"},
      {8, "avt_Avt_10"},         {9, "avt_Avt_02"},
      {-1, "avt_Avt_02"},        {-2, "avt_Avt_02"},
      {INT32_MAX, "avt_Avt_02"}, {INT32_MAX - 1, "avt_Avt_02"},
      {INT32_MIN, "avt_Avt_02"}, {1000, "avt_Avt_02"},
  };
  for (const auto& [avatar, sprite] : cases)
    EXPECT_EQ(ClanInfo::AvatarSprite(avatar), sprite) << avatar;
}

// Only type 1 closes a clan: whatever else the server sends reads as open on every screen.
TEST_F(ClanMessagesTest, OnlyTypeOneIsClosed) {
  const std::vector<std::pair<int, std::string_view>> cases = {
      {1, "clan_closed"}, {0, "clan_open"}, {2, "clan_open"}, {-1, "clan_open"}};
  for (const auto& [type, term] : cases)
    EXPECT_EQ(ClanInfo::AdmissionTerm(type), term) << type;
}

}  // namespace
}  // namespace korvane
