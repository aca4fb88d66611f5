// The clan war's armory, history, rankings and live log, against answers that the test gives.
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "app/popups/popup_manager.h"
#include "engine/base/strings.h"
#include "engine/net/network.h"
#include "engine/time/calendar.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "online/cache_pvp.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/clan_war_messages.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "services/social.h"
#include "social/avatars/cache_avatar_manager.h"
#include "social/clan_war/clan_war_rankings.h"
#include "social/clan_war/member_lists.h"
#include "social/clan_war/popup_armory.h"
#include "social/clan_war/popup_history_clan_war.h"
#include "social/clan_war/popup_log_clan_war.h"
#include "tests/engine/net/peer.h"
#include "tests/support/engine_test.h"
#include "tests/support/toasts.h"

namespace korvane {
namespace {

// A network whose players' pictures lie on a peer.
class PicturedSocial final : public services::Social {
 public:
  void LogIn(const std::vector<std::string>&, services::OnFinished onFinished) override {
    onFinished("none");
  }
  void LogOut() override {}
  std::optional<services::SocialUser> User() const override { return std::nullopt; }
  void Query(const std::string&,
             std::function<void(const std::string&, const engine::Value&)> onAnswer) override {
    onAnswer("none", {});
  }
  void Share(const std::string&, OnShared onShared) override { onShared("none", ""); }
  void LogEvent(const std::string&, const engine::Value&) override {}
  std::string PictureEndpoint() const override { return endpoint; }
  void SignInToGameService(services::OnFinished onFinished) override { onFinished("none"); }
  std::optional<services::SocialUser> GameServiceUser() const override { return std::nullopt; }

  std::string endpoint;
};

class ClanWarListsTest : public support::EngineTest {
 public:
  static void Receive(std::string_view event, std::string_view json) {
    NetManager::Receive(event, ParseJson(json).value());
  }

 protected:
  ClanWarListsTest() {
    LoadScene("Lounge");
    NetManager::Instance().onRequest = [this](const CSMessage& request) { asked.push_back(request.event); };
    CachePvp::SetCode("100001");
    NetManager::Instance().UseTestPeer();
    Online::Edit().account.isConnectServer = true;
    Online::Edit().clan.clanId = 7;
  }

  ~ClanWarListsTest() override { run.reset(); }

  static Ref<Object> Popup(PopupKey key) { return PopupManager::Find(key); }

  // The path's first name anywhere below the root, then the rest of it from there.
  static Ref<Object> At(const Ref<Object>& root, std::string_view path) {
    const size_t slash = path.find('/');
    const Ref<Object> first = root->Find(path.substr(0, slash)) ? root->Find(path.substr(0, slash))
                                                                : root->FindDescendant(path.substr(0, slash));
    if (!first || slash == std::string_view::npos) return first;
    return first->Find(path.substr(slash + 1));
  }

  static std::string TextAt(const Ref<Object>& root, std::string_view path) {
    const Ref<Object> found = At(root, path);
    return found ? found->GetComponent<Label>()->PlainText() : "<none: " + std::string(path) + ">";
  }

  static std::string SpriteAt(const Ref<Object>& root, std::string_view path) {
    const Ref<Object> found = At(root, path);
    return found ? found->GetComponent<Image>()->Sprite() : "<none: " + std::string(path) + ">";
  }

  static Ref<RecyclingList> ListAt(const Ref<Object>& root, std::string_view name) {
    return At(root, name)->GetComponent<RecyclingList>();
  }

  // The text of each row in view that has the label.
  static std::vector<std::string> Rows(const Ref<RecyclingList>& list, std::string_view label) {
    std::vector<std::string> texts;
    for (int index = 0; index < list->Count(); ++index) {
      if (const Ref<Object> row = list->RowAt(index)) texts.push_back(TextAt(row, label));
    }
    return texts;
  }

  std::vector<std::string> asked;
};

// A week-fight detail of the given members, each {"code":..} and so on.
std::string Detail(std::string_view members) {
  return fmt::format(R"({{"clanId":9,"clanName":"Nova","avatar":3,"totalMember":2,"members":[{}]}})",
                     members);
}

constexpr std::string_view kAnn =
    R"({"code":"200001","name":"Ann","facebookId":"123","vip":0,"runeUsed":["might","","spirit"],"damages":[1234567,0,89]})";
constexpr std::string_view kNobody = R"({"code":"","name":"Ghost","runeUsed":["dimension"],"damages":[5]})";

void ShowHistoryWithOneWeek() {
  PopupManager::ShowHistoryClanWarPopup();
  ClanWarListsTest::Receive("clan_war_history",
                            R"({"history":[{"clanId":7,"levelCode":"GOLD","levelName":"II",
      "levelTrophy":1200,"trophyReward":0,"time":86400000,"seasonId":1,"weekId":2,"weekIndex":1,"weekFightId":5,
      "teams":[{"clanId":7,"name":"Us","score":300,"totalMember":12,"teamId":1},
               {"clanId":8,"name":"Them","score":200,"totalMember":9,"teamId":2},
               {"clanId":9,"name":"Nova","score":100,"totalMember":2,"teamId":3}]}]})");
}

TEST_F(ClanWarListsTest, TheHistoryShowsItsWeeksAndAsksForAClansMembers) {
  ShowHistoryWithOneWeek();
  const Ref<Object> popup = Popup(PopupManager::POPUP_HISTORY_CLAN_WAR);
  EXPECT_FALSE(popup->FindDescendant("lNoBattleRecord")->IsActiveSelf());
  EXPECT_TRUE(popup->FindDescendant("Week1")->IsActiveSelf());
  EXPECT_FALSE(popup->FindDescendant("Week2")->IsActiveSelf());
  EXPECT_EQ(TextAt(popup, "Week1/lDate"), "02/01/1970");
  EXPECT_EQ(TextAt(popup, "Week1/lScore"), "1.200 (+0)");
  EXPECT_EQ(TextAt(popup, "Week1/Clans/Clan3/lName"), "Nova");
  EXPECT_EQ(SpriteAt(popup, "Week1/sRank"), "ClanWar_Rank_Gold_0");

  asked.clear();
  popup->GetComponent<PopupHistoryClanWar>()->Button3();
  popup->GetComponent<PopupHistoryClanWar>()->Button5();
  EXPECT_EQ(asked, std::vector<std::string>{"clan_war_history_detail"});
}

// A re-bound row shows its own member alone: nothing of the runes, name or picture of the one before.
TEST_F(ClanWarListsTest, AReboundMemberRowShowsOnlyItsMember) {
  ShowHistoryWithOneWeek();
  const Ref<Object> popup = Popup(PopupManager::POPUP_HISTORY_CLAN_WAR);
  const auto answer = [&](std::string_view detail) {
    popup->GetComponent<PopupHistoryClanWar>()->Button3();
    Receive("clan_war_history_detail", detail);
  };
  answer(Detail(fmt::format("{},{}", kAnn, kNobody)));
  Step();
  const Ref<RecyclingList> members = ListAt(popup, "members/list");
  ASSERT_EQ(members->Count(), 2);
  const Ref<Object> first = members->RowAt(0);
  EXPECT_EQ(TextAt(first, "lName"), "Ann");
  EXPECT_EQ(TextAt(first, "lDamage"), "Damage: 1.234.567/0/89");
  EXPECT_EQ(SpriteAt(first, "listRunes/Rune1"), "ClanWar_Item_Rune_Purple");
  EXPECT_EQ(SpriteAt(first, "listRunes/Rune2"), "ClanWar_Item_Empty");
  EXPECT_EQ(SpriteAt(first, "listRunes/Rune3"), "ClanWar_Item_Rune_Orange");

  answer(Detail(fmt::format("{},{}", kNobody, kAnn)));
  Step();
  const Ref<Object> again = members->RowAt(0);
  EXPECT_EQ(TextAt(again, "lName"), "Ghost");
  EXPECT_EQ(TextAt(again, "lDamage"), "Damage: 5");
  EXPECT_EQ(SpriteAt(again, "listRunes/Rune1"), "ClanWar_Item_Rune_Blue");
  EXPECT_EQ(SpriteAt(again, "listRunes/Rune3"), "ClanWar_Item_Empty");
  EXPECT_EQ(SpriteAt(again, "sAvatar"), "avatar_default");

  // An answer without members empties it.
  answer(R"({"clanId":9})");
  Step();
  EXPECT_EQ(members->Count(), 0);
}

// A member's profile opens for the answer to his own tap alone: not for another screen's look-up, nor for an
// answer that comes after the tap's wait has ended.
TEST_F(ClanWarListsTest, AMembersProfileOpensOnlyForTheAnswerToItsTap) {
  ShowHistoryWithOneWeek();
  const Ref<Object> popup = Popup(PopupManager::POPUP_HISTORY_CLAN_WAR);
  popup->GetComponent<PopupHistoryClanWar>()->Button3();
  Receive("clan_war_history_detail", Detail(kAnn));
  Step();
  const auto members = At(popup, "members")->GetComponentInChildren<InfiniteListPopulatorClanInfoClanWar>();
  ASSERT_TRUE(members);
  constexpr std::string_view kProfile = R"({"player":{"code":"200001","name":"Ann"}})";
  Receive("player_info", kProfile);
  EXPECT_FALSE(PopupManager::IsProfilePopupOnTopActive());
  members->itemClicked(0);
  StepSeconds(11);
  Receive("player_info", kProfile);
  EXPECT_FALSE(PopupManager::IsProfilePopupOnTopActive());
  members->itemClicked(0);
  Receive("player_info", kProfile);
  EXPECT_TRUE(PopupManager::IsProfilePopupOnTopActive());
  PopupManager::HideProfilePopupOnTop();
}

// Another player's id is only a name below the network's address: it cannot reach another path there.
TEST_F(ClanWarListsTest, AMembersPictureIsAskedForByItsEncodedId) {
  const support::Peer peer;
  Restart({.offline = false});
  LoadScene("Lounge");
  NetManager::Instance().onRequest = [](const CSMessage&) {};
  services::Social::Install<PicturedSocial>().endpoint = peer.Address();
  Spawn("CacheAvatarManager: {defaultAvatar: avatar_default}");
  NetManager::Instance().UseTestPeer();
  Online::Edit().account.isConnectServer = true;
  ShowHistoryWithOneWeek();
  Popup(PopupManager::POPUP_HISTORY_CLAN_WAR)->GetComponent<PopupHistoryClanWar>()->Button3();
  Receive(
      "clan_war_history_detail",
      Detail(
          R"({"code":"1","name":"Ann","facebookId":"ann"},{"code":"2","name":"Eve","facebookId":"x/../ann"})"));
  ASSERT_TRUE(Network::Settle());
  Step(2);
  const Ref<RecyclingList> members = ListAt(Popup(PopupManager::POPUP_HISTORY_CLAN_WAR), "members/list");
  const auto pictured = [&](int index) {
    // The peer's picture is a single pixel.
    return members->RowAt(index)->Find("sAvatar")->GetComponent<Image>()->NativeSize() == Vec2(1, 1);
  };
  EXPECT_TRUE(pictured(0));
  EXPECT_FALSE(pictured(1));
  std::ifstream output(peer.folder.Path() + "/output");
  std::stringstream asked;
  asked << output.rdbuf();
  EXPECT_NE(asked.str().find("GET /x%2F..%2Fann/picture?type=small&width=135&height=135"), std::string::npos)
      << asked.str();
}

TEST_F(ClanWarListsTest, TheArmoryListsStayPutUntilThePanelIsMeasured) {
  Receive("clan_war_info", R"({"info":{"seasonId":1,"weekId":2,"weekIndex":1,"phase":2,"round":1,
      "runeConfigs":[{"name":"might","value":15},{"name":"eternal","value":2}]}})");
  PopupManager::ShowArmoryPopup();
  const Ref<Object> popup = Popup(PopupManager::POPUP_ARMORY_CLAN_WAR);
  const Ref<PopupArmory> armory = popup->GetComponent<PopupArmory>();
  const auto label = [&](std::string_view name) { return At(popup, name)->GetComponent<Label>()->Text(); };
  EXPECT_NE(label("lMightRune").find("[ecae4d]15%[-]"), std::string::npos);
  EXPECT_NE(label("lEternalRune").find("[ecae4d]2[-]"), std::string::npos);

  // An answer before the panel is measured lays the rows out where the template put them.
  armory->bContributor();
  const Ref<Object> contributors = popup->FindDescendant("contributorList");
  const Vec2 placed = contributors->LocalPosition2D();
  Receive("clan_war_get_contributor", R"({"members":[{"code":"300001","name":"zed  ","level":{"code":"NONE"},
      "runeInfos":[{"name":"might","amount":3},{"name":"spirit","amount":1},{"name":"a","amount":1},
      {"name":"b","amount":1},{"name":"c","amount":1},{"name":"d","amount":1},{"name":"e","amount":1}]}]})");
  StepSeconds(0.2f);
  EXPECT_FALSE(armory->IsSetData());
  EXPECT_EQ(contributors->LocalPosition2D(), placed);
  const Ref<Object> row = ListAt(popup, "contributorList")->RowAt(0);
  ASSERT_TRUE(row);
  EXPECT_EQ(TextAt(row, "lName"), "ZED  ");
  EXPECT_EQ(TextAt(row, "lMedalRank"), "unknown");
  EXPECT_FALSE(row->Find("sMedalRank")->IsActiveSelf());
  EXPECT_EQ(SpriteAt(row, "Runes/Rune2"), "ClanWar_Item_Rune_Orange");
  EXPECT_EQ(TextAt(row, "Amounts/Amount2"), "1");

  // A failed or empty answer leaves the rows.
  Receive("clan_war_get_contributor", R"({"status":1,"members":[]})");
  Receive("clan_war_get_contributor", R"({"members":[]})");
  StepSeconds(0.2f);
  EXPECT_EQ(ListAt(popup, "contributorList")->Count(), 1);

  armory->bRune();
  StepSeconds(1);
  EXPECT_TRUE(armory->IsSetData());
  Receive("clan_war_get_rune", R"({"runes":[{"name":"might","amount":4},{"name":"spirit","amount":6}]})");
  EXPECT_EQ(label("RuneMight/Amount"), "4");
  EXPECT_EQ(label("RuneSpirit/Amount"), "6");
  EXPECT_EQ(label("RuneReality/Amount"), "0");
}

// An armory closed before its panel is measured measures it at its next opening.
TEST_F(ClanWarListsTest, TheArmoryMeasuresItsPanelOnceItStaysOpenLongEnough) {
  PopupManager::ShowArmoryPopup();
  const Ref<PopupArmory> armory = Popup(PopupManager::POPUP_ARMORY_CLAN_WAR)->GetComponent<PopupArmory>();
  StepSeconds(0.2f);
  PopupManager::HideArmoryPopup();
  StepSeconds(1);
  EXPECT_FALSE(armory->IsSetData());
  PopupManager::ShowArmoryPopup();
  ASSERT_EQ(Popup(PopupManager::POPUP_ARMORY_CLAN_WAR)->GetComponent<PopupArmory>(), armory);
  StepSeconds(1);
  EXPECT_TRUE(armory->IsSetData());
}

TEST_F(ClanWarListsTest, TheWarResultShowsItsNoticeWithoutMembers) {
  PopupManager::ShowArmoryPopup();
  const Ref<Object> popup = Popup(PopupManager::POPUP_ARMORY_CLAN_WAR);
  popup->GetComponent<PopupArmory>()->bWarResult();
  EXPECT_EQ(asked.back(), "clan_war_history_detail");
  const Ref<Object> notice = popup->FindDescendant("lWardayHasntComeYet");
  Receive("clan_war_history_detail", Detail(kAnn));
  StepSeconds(0.2f);
  EXPECT_FALSE(notice->IsActiveSelf());
  const Ref<RecyclingList> list = ListAt(popup, "warResultList");
  popup->GetComponent<PopupArmory>()->bRune();
  popup->GetComponent<PopupArmory>()->bWarResult();
  Receive("clan_war_history_detail", Detail(""));
  EXPECT_TRUE(notice->IsActiveSelf());
  EXPECT_EQ(Rows(list, "lName"), std::vector<std::string>{"Ann"});
}

// Three clans of three rounds fit the header; what lies beyond is left out, and a boss without hit points
// shows an empty bar.
TEST_F(ClanWarListsTest, TheLogHeaderShowsThreeClansOfThreeRounds) {
  PopupManager::ShowLogClanWarPopup();
  const Ref<Object> popup = Popup(PopupManager::POPUP_LOG_CLAN_WAR);
  EXPECT_EQ(asked.back(), "clan_war_get_live_info");
  Receive("clan_war_get_live_info", R"({"totalBossHp":0,"totalBossDamage":0,"clanWarTeamInfos":[
      {"clanId":1,"clanName":"A","glory":4294967298,"points":[120,80]},
      {"clanId":2,"clanName":"B","points":[1,2,3,4]},{"clanId":3,"clanName":"C"},{"clanId":4,"clanName":"D"}],
      "logs":[]})");
  EXPECT_EQ(TextAt(popup, "Clan1/lGlory"), "2");
  EXPECT_EQ(TextAt(popup, "Clan1/Points/Point1"), "120");
  EXPECT_EQ(TextAt(popup, "Clan1/Points/Point3"), "0");
  EXPECT_EQ(TextAt(popup, "Clan1/Points/Point4"), "200");
  EXPECT_EQ(TextAt(popup, "Clan2/Points/Point4"), "6");
  EXPECT_EQ(TextAt(popup, "Clan3/lName"), "C");
  EXPECT_EQ(popup->FindDescendant("sBossHealth")->GetComponent<Image>()->FillAmount(), 0);
  EXPECT_EQ(BossHealth::Of(4000, 1000).Fill(), 0.75f);
  EXPECT_EQ(TextAt(popup, "lTotal"), "Total");

  // The server's 64-bit totals, past their bounds, leave the boss between nothing and whole.
  const struct {
    std::string_view hp, damage, shown;
    float fill;
  } totals[] = {
      {"9223372036854775807", "-9223372036854775808", "9.223.372.036.854.775.807/9.223.372.036.854.775.807",
       1},
      {"-9223372036854775808", "1", "0/0", 0},
      {"1000", "9223372036854775807", "0/1.000", 0},
  };
  for (const auto& c : totals) {
    Receive(
        "clan_war_get_live_info",
        fmt::format(R"({{"totalBossHp":{},"totalBossDamage":{},"clanWarTeamInfos":[]}})", c.hp, c.damage));
    EXPECT_EQ(TextAt(popup, "lBossHealth"), c.shown);
    EXPECT_EQ(popup->FindDescendant("sBossHealth")->GetComponent<Image>()->FillAmount(), c.fill);
  }

  // Polls every five seconds while shown.
  asked.clear();
  StepSeconds(10.1f);
  EXPECT_EQ(asked.size(), 2u);
}

std::string Logs(int count, int newest) {
  std::vector<std::string> lines;
  for (int line = newest; line > newest - count; --line)
    lines.push_back(
        fmt::format(R"({{"name":"P{}","clanId":7,"clanName":"Us","damage":{},"time":3723000}})", line, line));
  return fmt::format(R"({{"totalBossHp":10,"logs":[{}]}})", Join(lines, ","));
}

// New lines go on top, the server's full log holding the newest hundred. A view at the top shows them; one
// scrolled down keeps showing the lines it showed; a log without the newest line held is a new round's.
TEST_F(ClanWarListsTest, TheLogTakesInOnlyItsNewLines) {
  PopupManager::ShowLogClanWarPopup();
  const Ref<RecyclingList> list = ListAt(Popup(PopupManager::POPUP_LOG_CLAN_WAR), "logList");
  const auto lines = list->object->GetComponent<InfiniteListLogClanWar>();
  const auto answer = [&](int count, int newest) {
    Receive("clan_war_get_live_info", Logs(count, newest));
    Step(2);
  };
  // The popup's next poll and its answer.
  const auto poll = [&](int count, int newest) {
    StepSeconds(5);
    answer(count, newest);
  };
  answer(3, 3);
  ASSERT_EQ(list->Count(), 3);
  EXPECT_EQ(TextAt(list->RowAt(0), "lLog"), "[01:02:03] [Us] P3 dealt 3 damage");

  // Another screen's short log, which no poll of the popup asked for, adds nothing.
  answer(3, 9);
  poll(5, 5);
  EXPECT_EQ(Rows(list, "lLog").front(), "[01:02:03] [Us] P5 dealt 5 damage");
  EXPECT_EQ(list->Count(), 5);

  struct Case {
    int count, newest;
    bool scrolled;
    size_t held;
    std::string_view first, last;
  };
  const Case cases[] = {
      {100, 100, false, 100, "P100", "P1"}, {100, 101, false, 101, "P101", "P1"},
      {100, 104, true, 104, "P104", "P1"},  {100, 180, false, 150, "P180", "P31"},
      {2, 2, false, 2, "P2", "P1"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.newest);
    list->View()->SetOffset(0);
    if (each.scrolled) list->ScrollTo(60);
    Step();
    const std::vector<std::string> before = Rows(list, "lLog");
    poll(each.count, each.newest);
    ASSERT_EQ(lines->Lines().size(), each.held);
    EXPECT_EQ(lines->Lines().front().name, each.first);
    EXPECT_EQ(lines->Lines().back().name, each.last);
    if (each.scrolled) EXPECT_EQ(Join(Rows(list, "lLog"), "|"), Join(before, "|"));
  }
}

// Names are another player's: their brackets and colour marks show as they were typed.
TEST_F(ClanWarListsTest, TheLogDrawsNamesLiterally) {
  PopupManager::ShowLogClanWarPopup();
  const Ref<RecyclingList> list = ListAt(Popup(PopupManager::POPUP_LOG_CLAN_WAR), "logList");
  Receive(
      "clan_war_get_live_info",
      R"({"totalBossHp":10,"logs":[{"name":"[b]Bo[-]","clanId":7,"clanName":"ff0000","damage":4,"time":3723000}]})");
  Step(2);
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ(TextAt(list->RowAt(0), "lLog"), "[01:02:03] [ff0000] [b]Bo[-] dealt 4 damage");
}

// A line of the longest names that the server lets in, a clan's and a pilot's, with a rune, shows its own
// words whole in either language: the names are cut short with an ellipsis, and the damage and the rune stay.
TEST_F(ClanWarListsTest, TheLogKeepsItsWordsBesideTheLongestNames) {
  const std::string widest = "ẄWẄWẄWẄWẄWẄWẄWẄWẄWẄW";
  for (const char* language : {"English", "Spanish"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(Localization::SetLanguage(language));
    PopupManager::ShowLogClanWarPopup();
    const Ref<RecyclingList> list = ListAt(Popup(PopupManager::POPUP_LOG_CLAN_WAR), "logList");
    Receive(
        "clan_war_get_live_info",
        fmt::format(R"({{"totalBossHp":10,"logs":[{{"name":"{}","clanId":7,"clanName":"{}","damage":1234567,
                "time":3723000,"rune":"spirit"}}]}})",
                    widest, widest));
    Step(2);
    ASSERT_EQ(list->Count(), 1);
    const Ref<Label> line = At(list->RowAt(0), "lLog")->GetComponent<Label>();
    EXPECT_FALSE(line->Layout().cutShort) << line->PlainText();
    EXPECT_THAT(line->PlainText(), testing::HasSubstr("1.234.567"));
    EXPECT_THAT(line->PlainText(), testing::EndsWith(Localize("title_spirit_rune")));
    PopupManager::HideLogClanWarPopup();
    Step();
  }
}

std::string Ranking(int type, std::string_view name, int count) {
  std::vector<std::string> clans;
  for (int place = 1; place <= count; ++place)
    clans.push_back(fmt::format(
        R"({{"id":{},"name":"{}{}","score":1234567,"avatar":{},"size":30,"totalMember":30,
            "clanWarLevelInfo":{{"code":"{}","name":"II","trophy":50}}}})",
        place, name, place, place, place == 2 ? "IRON" : "SILVER"));
  return fmt::format(R"({{"type":{},"clans":[{}]}})", type, Join(clans, ","));
}

TEST_F(ClanWarListsTest, ABoardIsAskedForOnlyAfterTenSeconds) {
  PopupManager::ShowLeaderboardClanWarPopup();
  const Ref<Object> popup = Popup(PopupManager::POPUP_LEADERBOARD_CLAN_WAR);
  EXPECT_EQ(asked, std::vector<std::string>{"clan_war_ranking"});
  Receive("clan_war_ranking", Ranking(1, "L", 5));
  StepSeconds(0.5f);
  const Ref<RecyclingList> local = ListAt(popup, "scrollviewLocal");
  const Ref<Object> first = local->RowAt(0);
  EXPECT_TRUE(first->Find("sBigFrame")->IsActiveSelf());
  EXPECT_FALSE(first->Find("lId")->IsActiveSelf());
  EXPECT_EQ(TextAt(first, "lGloryPoint"), "Glory: 1.234.567");
  EXPECT_EQ(SpriteAt(first, "sRank"), "ClanWar_Rank_Sliver_0");
  EXPECT_FALSE(local->RowAt(1)->Find("sRank")->IsActiveSelf());
  EXPECT_TRUE(local->RowAt(3)->Find("lId")->IsActiveSelf());
  EXPECT_EQ(TextAt(local->RowAt(3), "lId"), "4");
  EXPECT_EQ(SpriteAt(first, "sAvatar"), "avt_Avt_03");
  EXPECT_FALSE(first->Find("listStars/Star2")->IsActiveSelf());
  EXPECT_TRUE(first->Find("listStars/Star3")->IsActiveSelf());

  Calendar::Move(TimeSpan::FromSeconds(5));
  PopupManager::HideLeaderboardClanWar();
  PopupManager::ShowLeaderboardClanWarPopup();
  StepSeconds(0.5f);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(local->Count(), 5);

  // The world tab asks at its first opening; a refused ranking leaves it empty and waiting, and the local
  // board's answer fills only the local list.
  popup->GetComponent<PopupLeaderboardClanWar>()->OnClickBtnWorld();
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(popup->FindDescendant("loading")->IsActiveSelf());
  Receive("clan_war_ranking", R"({"status":1,"type":0})");
  Receive("clan_war_ranking", Ranking(1, "M", 2));
  StepSeconds(0.5f);
  EXPECT_EQ(ListAt(popup, "scrollviewWorld")->Count(), 0);
  EXPECT_EQ(local->Count(), 2);
  Receive("clan_war_ranking", Ranking(0, "W", 3));
  StepSeconds(0.5f);
  EXPECT_EQ(ListAt(popup, "scrollviewWorld")->Count(), 3);
  EXPECT_FALSE(popup->FindDescendant("loading")->IsActiveSelf());

  Calendar::Move(TimeSpan::FromSeconds(10.5));
  popup->GetComponent<PopupLeaderboardClanWar>()->OnClickBtnLocal();
  EXPECT_EQ(asked.size(), 3u);
}

// A refused board was not had: the next opening asks for it again, whatever the ten seconds, rather than draw
// an empty board as if no clan were ranked.
TEST_F(ClanWarListsTest, ARefusedBoardIsAskedForAgainAtOnce) {
  PopupManager::ShowLeaderboardClanWarPopup();
  Receive("clan_war_ranking", R"({"status":1,"type":1})");
  StepSeconds(0.5f);
  PopupManager::HideLeaderboardClanWar();
  PopupManager::ShowLeaderboardClanWarPopup();
  EXPECT_EQ(asked, (std::vector<std::string>{"clan_war_ranking", "clan_war_ranking"}));
  EXPECT_TRUE(Popup(PopupManager::POPUP_LEADERBOARD_CLAN_WAR)->FindDescendant("loading")->IsActiveSelf());
}

// A clan asked for from the board opens its card only in the board's opening that asked: one whose answer
// comes once the board was closed and opened again opens nothing.
TEST_F(ClanWarListsTest, AClanAskedBeforeTheBoardWasClosedOpensNoCard) {
  PopupManager::ShowLeaderboardClanWarPopup();
  const Ref<Object> popup = Popup(PopupManager::POPUP_LEADERBOARD_CLAN_WAR);
  const Ref<Object> card = popup->FindDescendant("panelClanInfo");
  const auto answer = [this] {
    Receive("clan_info", R"({"info":{"id":4,"name":"Nova","avatar":2}})");
    Step();
  };
  popup->GetComponent<PopupLeaderboardClanWar>()->AskClan(4);
  PopupManager::HideLeaderboardClanWar();
  PopupManager::ShowLeaderboardClanWarPopup();
  Step();
  answer();
  EXPECT_FALSE(card->IsActiveSelf());

  popup->GetComponent<PopupLeaderboardClanWar>()->AskClan(4);
  answer();
  EXPECT_TRUE(card->IsActiveSelf());
  PopupManager::HideLeaderboardClanWar();
}

// Offline, a board and the armory's contributors say so and stop waiting, and a board that could not be asked
// is asked as soon as the game is back.
TEST_F(ClanWarListsTest, ListsAskedOfflineSaySoAndStopWaiting) {
  Online::Edit().account.isConnectServer = false;
  PopupManager::ShowLeaderboardClanWarPopup();
  const Ref<Object> board = Popup(PopupManager::POPUP_LEADERBOARD_CLAN_WAR);
  EXPECT_FALSE(board->FindDescendant("loading")->IsActiveSelf());
  PopupManager::HideLeaderboardClanWar();
  PopupManager::ShowArmoryPopup();
  const Ref<Object> armory = Popup(PopupManager::POPUP_ARMORY_CLAN_WAR);
  armory->GetComponent<PopupArmory>()->bContributor();
  EXPECT_FALSE(armory->FindDescendant("fxloading")->IsActiveSelf());
  StepSeconds(0.3f);
  EXPECT_THAT(support::ToastsOnScreen(), testing::HasSubstr(Localize("notifi_pvp_disconnect_server")));
  EXPECT_TRUE(asked.empty());
  PopupManager::HideArmoryPopup();

  Online::Edit().account.isConnectServer = true;
  PopupManager::ShowLeaderboardClanWarPopup();
  EXPECT_EQ(asked, std::vector<std::string>{"clan_war_ranking"});
  EXPECT_TRUE(board->FindDescendant("loading")->IsActiveSelf());
}

TEST_F(ClanWarListsTest, AClansMembersListTheMasterFirst) {
  ClanInfo clan;
  clan.master = Pvp::Player{.code = "M"};
  clan.viceMaster = std::vector<Pvp::Player>{{.code = "V1"}, {.code = "V2"}};
  clan.members = std::vector<Pvp::Player>{{.code = "A"}, {.code = "B"}};
  std::vector<std::string> codes;
  for (const auto& player : MembersByRole(clan))
    codes.push_back(player->code);
  EXPECT_EQ(codes, (std::vector<std::string>{"M", "V2", "V1", "A", "B"}));
}

}  // namespace
}  // namespace korvane
