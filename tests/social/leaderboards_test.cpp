// The leaderboard popup, its loader and its lists, against answers that the test gives.
#include <algorithm>
#include <cmath>

#include "app/popups/popup_manager.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/render/draw_list.h"
#include "engine/render/scene_drawing.h"
#include "engine/time/calendar.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "online/cache_pvp.h"
#include "online/protocol/leaderboard_messages.h"
#include "online/protocol/sync_messages.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "social/leaderboards/leaderboard_list.h"
#include "social/leaderboards/leaderboard_row.h"
#include "social/leaderboards/popup_leaderboard.h"
#include "tests/support/engine_test.h"
#include "tests/support/toasts.h"

namespace korvane {
namespace {

class LeaderboardsTest : public support::EngineTest {
 protected:
  LeaderboardsTest() {
    LoadScene("Lounge");
    NetManager::Instance().onRequest = [this](const CSMessage& request) {
      if (request.event == "leaderboard") asked.push_back(request.fields["type"].AsInt());
    };
    CachePvp::SetCode("100001");
    CachePvp::SetName("Ace");
    NetManager::Instance().UseTestPeer();
    Online::Edit().account.isConnectServer = true;
  }

  ~LeaderboardsTest() override { run.reset(); }

  // A board of `count` players named after the board and their place; the player himself is 100001.
  static void Answer(int type, int count, std::string_view name = "P") {
    std::vector<std::string> rows;
    for (int place = 1; place <= count; ++place)
      rows.push_back(fmt::format(R"({{"code":"{}","name":"{}{}-{}","ranking":{}}})", 100000 + place, name,
                                 type, place, place));
    const std::string json =
        fmt::format(R"({{"leaderboard":{{"type":{},"topRanking":[{}]}}}})", type, Join(rows, ","));
    NetManager::Receive("leaderboard", ParseJson(json).value());
  }

  static Ref<InfiniteListPopulator> List(std::string_view view) {
    const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_RANKING);
    return popup->FindDescendant(view)->GetComponent<InfiniteListPopulator>();
  }

  // The names on the rows in view, as drawn.
  static std::vector<std::string> Names(std::string_view view) {
    std::vector<std::string> names;
    const Ref<RecyclingList> list = List(view)->List();
    for (int index = 0; index < list->Count(); ++index) {
      if (const Ref<Object> row = list->RowAt(index))
        names.push_back(row->Find("item/lName")->GetComponent<Label>()->Text());
    }
    return names;
  }

  void Reopen(void (*open)()) {
    PopupManager::HideRankingPopup();
    open();
    StepSeconds(0.5f);
  }

  std::vector<int> asked;
};

void Campaign() {
  PopupManager::ShowRanking(false, false);
}
void Coop() {
  PopupManager::ShowRanking(false, true);
}

TEST_F(LeaderboardsTest, ABoardIsAskedForAgainOnlyAfterTenSeconds) {
  Campaign();
  EXPECT_EQ(asked, std::vector<int>{4});
  Answer(4, 30);
  StepSeconds(0.5f);
  EXPECT_EQ(List("scrollviewLocal")->List()->Count(), 30);
  EXPECT_EQ(Names("scrollviewLocal").at(1), "P4-2");
  List("scrollviewLocal")->Shown().at(1)->name = "Kept";

  Calendar::Move(TimeSpan::FromSeconds(9));
  Reopen(Campaign);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(Names("scrollviewLocal").at(1), "KEPT");
  List("scrollviewLocal")->Shown().at(1)->name = "Kept";

  Calendar::Move(TimeSpan::FromSeconds(2));
  Reopen(Campaign);
  EXPECT_EQ(asked, (std::vector<int>{4, 4}));
}

// A refused board was not had: the next opening asks for it again, whatever the ten seconds, rather than draw
// the board kept from before as if it were the one asked for.
TEST_F(LeaderboardsTest, ARefusedBoardIsAskedForAgainAtOnce) {
  Campaign();
  Answer(4, 3);
  Calendar::Move(TimeSpan::FromSeconds(11));
  Reopen(Campaign);
  NetManager::Receive("leaderboard", ParseJson(R"({"status":1})").value());
  StepSeconds(0.5f);
  Reopen(Campaign);
  EXPECT_EQ(asked, (std::vector<int>{4, 4, 4}));
}

// The popup opens with empty lists: the world's board kept from a moment before is drawn again when its tab
// is chosen, also before the board of the tab that opens first has come.
TEST_F(LeaderboardsTest, AKeptBoardIsDrawnAgainInThePopupOpenedAnew) {
  Campaign();
  const Ref<PopupLeaderboard> board =
      PopupManager::Find(PopupManager::POPUP_RANKING)->GetComponent<PopupLeaderboard>();
  board->OnClickBtnWorld();
  Answer(3, 5);
  StepSeconds(0.5f);
  ASSERT_EQ(Names("scrollviewWorld").size(), 5u);
  Reopen(Campaign);
  board->OnClickBtnWorld();
  StepSeconds(0.5f);
  EXPECT_EQ(asked, (std::vector<int>{4, 3, 4}));
  EXPECT_EQ(Names("scrollviewWorld").size(), 5u);
}

// The world's list says in the debug log which kept board it heard of and drew, and which tab it found on
// screen as it laid itself out; a refresh with nothing to draw says so too.
TEST_F(LeaderboardsTest, TheWorldsListWritesTheKeptBoardsThatItDraws) {
  const std::vector<std::string_view> told = {
      "OnLoadedCacheWorldRank", "OnLoadedCacheWorldMegaRank", "LoadedCacheWorldRank",
      "LoadedCacheWorldRankPVP", "InfiniteListPopulator.InitTableView() trying to refresh with no data"};
  std::vector<std::string> lines;
  Log::SetObserver([&](Log::Level, std::string_view line) {
    if (std::ranges::find(told, line) != told.end() || line.starts_with("popupLeaderboard.loadRank"))
      lines.emplace_back(line);
  });
  Campaign();
  const Ref<PopupLeaderboard> board =
      PopupManager::Find(PopupManager::POPUP_RANKING)->GetComponent<PopupLeaderboard>();
  board->OnClickBtnWorld();
  Answer(3, 5);
  StepSeconds(0.5f);
  Reopen(Campaign);
  board->OnClickBtnWorld();
  StepSeconds(0.5f);
  List("scrollviewFacebook")->RefreshTableView();
  Log::SetObserver(nullptr);
  const std::vector<std::string> expected = {
      "popupLeaderboard.loadRank : world", "OnLoadedCacheWorldRank", "LoadedCacheWorldRank",
      "popupLeaderboard.loadRank : world",
      "InfiniteListPopulator.InitTableView() trying to refresh with no data"};
  EXPECT_EQ(lines, expected);
}

// The tournament's boards are titled as 1v1 ones, and their tabs ask for the tournament's boards.
TEST_F(LeaderboardsTest, TheTabsAskForTheBoardsOfTheLeagueOnScreen) {
  PopupManager::ShowRanking(true, false);
  StepSeconds(0.5f);
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_RANKING);
  const auto title = [&] { return popup->FindDescendant("lTitle")->GetComponent<Label>()->PlainText(); };
  EXPECT_EQ(title(), "PVP Leaderboard");
  const Ref<PopupLeaderboard> board = popup->GetComponent<PopupLeaderboard>();
  board->OnClickBtnWorld();
  board->OnClickBtnWorld();
  board->OnClickBtnFacebook();
  EXPECT_EQ(asked, (std::vector<int>{7, 6, 8}));
  EXPECT_EQ(board->LoadRank(), "facebook_pvp");

  Reopen(Campaign);
  EXPECT_EQ(title(), "Leaderboard");
  board->OnClickBtnWorld();
  EXPECT_EQ(asked, (std::vector<int>{7, 6, 8, 4, 3}));
  EXPECT_EQ(board->LoadRank(), "world");
}

// An opening over the popup open for another league shows its own league's boards, under its own title.
TEST_F(LeaderboardsTest, AnOpeningOverAnotherLeaguesBoardsShowsItsOwn) {
  PopupManager::ShowRanking(true, false);
  Answer(7, 3);
  StepSeconds(0.5f);
  PopupManager::ShowRankingPVP();
  StepSeconds(0.5f);
  EXPECT_EQ(asked, (std::vector<int>{7, 1}));
  EXPECT_FALSE(Online::Picks().LoadMegaRank);
  EXPECT_EQ(List("scrollviewLocal")->List()->Count(), 0);
  PopupManager::ShowRanking(false, false);
  StepSeconds(0.5f);
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_RANKING);
  EXPECT_EQ(popup->FindDescendant("lTitle")->GetComponent<Label>()->PlainText(), "Leaderboard");
}

// An upload that the server has taken makes the campaign and 1v1 boards stale, not the 2v2 ones.
// Offline, the board says so at once, in its place too, and waits for nothing; the next opening online asks
// for it.
TEST_F(LeaderboardsTest, OfflineTheBoardSaysSoAndStopsItsWait) {
  Online::Edit().account.isConnectServer = false;
  Campaign();
  StepSeconds(0.3f);
  EXPECT_TRUE(asked.empty());
  EXPECT_NE(support::ToastsOnScreen().find(Localize("notifi_pvp_disconnect_server")), std::string::npos);
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_RANKING);
  EXPECT_EQ(popup->FindDescendant("loading")->GetComponent<Label>()->Text(),
            Localize("list_missing_offline"));

  Online::Edit().account.isConnectServer = true;
  Reopen(Campaign);
  EXPECT_EQ(asked, std::vector<int>{4});
  EXPECT_TRUE(popup->FindDescendant("loading")->IsActiveSelf());
}

TEST_F(LeaderboardsTest, AnAcknowledgedUploadRefreshesTheBoards) {
  Campaign();
  Answer(4, 3);
  Reopen(Coop);
  Answer(10, 3);
  Online().account.session.playerUpdated.Raise(SCUpdatePlayer{});
  Reopen(Campaign);
  Reopen(Coop);
  EXPECT_EQ(asked, (std::vector<int>{4, 10, 4}));
}

// The campaign and 2v2 boards share a kept copy: within ten seconds a kept 2v2 board is not the campaign's.
TEST_F(LeaderboardsTest, AKeptBoardOfTheOtherLeagueIsAskedForAfresh) {
  Campaign();
  Answer(4, 3, "Campaign");
  Reopen(Coop);
  EXPECT_EQ(asked, (std::vector<int>{4, 10}));
  Answer(10, 2, "Coop");
  StepSeconds(0.5f);
  EXPECT_EQ(List("scrollviewLocal")->List()->Count(), 2);

  Reopen(Campaign);
  EXPECT_EQ(asked, (std::vector<int>{4, 10, 4}));
  Answer(4, 3, "Campaign");
  Reopen(Coop);
  EXPECT_EQ(asked, (std::vector<int>{4, 10, 4, 10}));
}

// An answer that comes after the player has gone on to another league is kept, not drawn.
TEST_F(LeaderboardsTest, ALateBoardIsKeptUnderItsOwnLeague) {
  Campaign();
  PopupManager::HideRankingPopup();
  PopupManager::ShowRankingPVP();
  EXPECT_EQ(asked, (std::vector<int>{4, 1}));
  Answer(1, 5, "Pvp");
  Answer(4, 3, "Campaign");
  StepSeconds(0.5f);
  EXPECT_EQ(List("scrollviewLocal")->List()->Count(), 5);
  EXPECT_EQ(List("scrollviewLocal")->Shown().at(0)->name, "Pvp1-1");

  Reopen(Campaign);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(List("scrollviewLocal")->Shown().at(0)->name, "Campaign4-1");
}

// A late board of the other league of the same list, 2v2 after the campaign's, is kept but not drawn: a tap
// on a row drawn opens that row's player.
TEST_F(LeaderboardsTest, ARowTappedAfterALateBoardOpensItsOwnPlayer) {
  Campaign();
  Reopen(Coop);
  EXPECT_EQ(asked, (std::vector<int>{4, 10}));
  Answer(10, 2, "Coop");
  Answer(4, 3, "Campaign");
  StepSeconds(0.5f);
  ASSERT_EQ(List("scrollviewLocal")->List()->Count(), 2);
  List("scrollviewLocal")->itemClicked(1);
  StepSeconds(0.3f);
  const Ref<Object> profile = PopupManager::Find(PopupManager::POPUP_PROFILE);
  ASSERT_TRUE(profile && profile->IsActiveInScene());
  EXPECT_EQ(profile->FindDescendant("lName")->GetComponent<Label>()->PlainText(), "Coop10-2");
}

TEST_F(LeaderboardsTest, AnAnswerWithoutABoardOrOfAnUnknownTypeChangesNothing) {
  Campaign();
  Answer(4, 2);
  NetManager::Receive("leaderboard", ParseJson(R"({"status":1})").value());
  Answer(12, 3);
  Answer(-1, 3);
  StepSeconds(0.5f);
  EXPECT_EQ(List("scrollviewLocal")->List()->Count(), 2);
  EXPECT_EQ(SCLeaderboard::LastPublished(false, 1), 4);
}

// Headers before data positions 0, 5 and 10 of twenty records stand at list positions 0, 6 and 12.
TEST_F(LeaderboardsTest, SectionHeadersStandBetweenTheRecords) {
  Campaign();
  Answer(4, 20);
  StepSeconds(0.5f);
  const Ref<InfiniteListPopulator> local = List("scrollviewLocal");
  local->InitTableView(local->Shown(), {0, 5, 10, 40}, 0);
  Step();
  EXPECT_EQ(local->List()->Count(), 23);
  EXPECT_EQ(local->List()->RowAt(0)->GetComponentInChildren<Label>()->Text(), "Section 0");
  EXPECT_EQ(local->List()->RowAt(6)->GetComponentInChildren<Label>()->Text(), "Section 1");
  EXPECT_EQ(local->GetRealIndexForItem(7), 5);
  EXPECT_EQ(local->GetJumpIndexForItem(30), 33);
  EXPECT_EQ(local->GetJumpIndexForItem(3), 4);
  local->NoSections();
  Step();
  EXPECT_EQ(local->List()->Count(), 20);
}

// A refresh, and the jump that refreshes, keep the headers before the records that they stood before.
TEST_F(LeaderboardsTest, ARefreshKeepsItsHeadersInPlace) {
  Campaign();
  Answer(4, 20);
  StepSeconds(0.5f);
  const Ref<InfiniteListPopulator> local = List("scrollviewLocal");
  local->ThreeSections();
  for (const auto refresh : {&InfiniteListPopulator::RefreshTableView, &InfiniteListPopulator::JumpTo30}) {
    ((*local).*refresh)();
    Step();
    EXPECT_EQ(local->List()->Count(), 23);
    EXPECT_EQ(local->GetRealIndexForItem(7), 5);
    EXPECT_EQ(local->GetRealIndexForItem(13), 10);
  }
}

// What a row shows of its player, on the board of each league.
TEST_F(LeaderboardsTest, ARowShowsItsPlayerInTheLeaguesLayout) {
  PopupManager::ShowRankingPVP();
  const std::string json = R"({"leaderboard":{"type":1,"topRanking":[
      {"code":"5","name":"  ","ranking":1,"vip":0,"playerLevel":{"code":"SILVER","medal":2,"elo":1500}},
      {"code":"6","name":"Six","ranking":4,"vip":500,"offline":true,"playerLevel":{"code":"MASTER","medal":0}},
      {"code":"7","name":"Seven","ranking":5,"playerLevel":{"code":"WOOD","medal":1}},
      {"code":"100001","name":"Server name","ranking":6}]}})";
  NetManager::Receive("leaderboard", ParseJson(json).value());
  StepSeconds(0.5f);
  const Ref<RecyclingList> list = List("scrollviewLocal")->List();
  const auto widget = [&](int index, std::string_view path) { return list->RowAt(index)->Find(path); };
  const auto text = [&](int index, std::string_view path) {
    return widget(index, path)->GetComponent<Label>()->Text();
  };
  const auto sprite = [&](int index, std::string_view path) {
    return widget(index, path)->GetComponent<Image>()->Sprite();
  };
  const auto medals = [&](int index) {
    std::string shown;
    for (int slot = 0; slot < 5; ++slot) {
      const Ref<Object> medal = widget(index, "itemPVP/sMedals")->Child(slot);
      shown += !medal->IsActiveSelf() ? '-' : medal->GetComponent<Image>()->Sprite().back();
    }
    return shown;
  };
  EXPECT_TRUE(widget(0, "itemPVP")->IsActiveSelf());
  EXPECT_FALSE(widget(0, "item")->IsActiveSelf());
  EXPECT_EQ(text(0, "itemPVP/lNamePVP"), "ID: 5");
  EXPECT_EQ(sprite(0, "sBigFrame"), "PVP_top1_frame");
  EXPECT_FALSE(widget(0, "lNumber")->IsActiveSelf());
  EXPECT_EQ(medals(0), "1100-");
  EXPECT_FALSE(widget(0, "sFrameVip")->IsActiveSelf());

  EXPECT_EQ(text(1, "lNumber"), "4");
  EXPECT_EQ(medals(1), "00000");
  EXPECT_EQ(sprite(1, "sStatusOffline"), "status_offline");
  EXPECT_EQ(sprite(1, "sFrameVip"), "PVP_avtframe1");
  EXPECT_EQ(sprite(2, "itemPVP/sMedalRank"), "PVP_rank_0");
  EXPECT_EQ(text(2, "itemPVP/lMedalRank").substr(0, 7), "unknown");
  EXPECT_EQ(medals(2), "10000");
  EXPECT_EQ(text(3, "itemPVP/lNamePVP"), "ACE");
  EXPECT_EQ(sprite(3, "backgroundSprite"), "player_BG_onleaderboad_you");
}

// A reused row that shows a player without a season shows no other player's figures.
TEST_F(LeaderboardsTest, ARowWithoutASeasonShowsNoneOfTheRowBefore) {
  Coop();
  const std::string json = R"({"leaderboard":{"type":10,"topRanking":[
      {"code":"5","ranking":1,"levelValue":200000000000000000,"pvP2vs2SeasonData":{"chestName":"GOLD","score":900}},
      {"code":"6","ranking":2}]}})";
  NetManager::Receive("leaderboard", ParseJson(json).value());
  StepSeconds(0.5f);
  const Ref<RecyclingList> list = List("scrollviewLocal")->List();
  const auto label = [&](int index, std::string_view path) {
    return list->RowAt(index)->Find(path)->GetComponent<Label>()->Text();
  };
  EXPECT_NE(label(0, "item2v2/lSeasonScore"), "");
  list->RowAt(0)->GetComponent<InfiniteItemBehavior>()->SetData(*List("scrollviewLocal")->Shown().at(1));
  EXPECT_EQ(label(0, "item2v2/lSeasonScore"), "");
  EXPECT_EQ(label(0, "item2v2/lMedalRank2v2"), "");
  EXPECT_EQ(list->RowAt(0)->Find("item2v2/sMedalRank2v2")->GetComponent<Image>()->Alpha(), 0);
  EXPECT_EQ(label(1, "item/lLevel"), "Level: 0, 0, 0");
  list->RowAt(1)->GetComponent<InfiniteItemBehavior>()->SetData(*List("scrollviewLocal")->Shown().at(0));
  EXPECT_EQ(label(1, "item/lLevel"), "Level: 126, 0, 0");
}

// A thousand rows scroll from end to end on the few row objects that a screen holds, and a row shows what its
// player is now. The wheel and slow drags are played in tests/play/social/leaderboards.drive.
TEST_F(LeaderboardsTest, AThousandRowsScrollOnAFewObjects) {
  Campaign();
  Answer(4, 1000);
  StepSeconds(0.5f);
  const Ref<RecyclingList> list = List("scrollviewLocal")->List();
  const Ref<Object> content = list->View()->Content();
  EXPECT_LE(content->ChildCount(), 12);

  // A frame's work is counted, not timed, so that a busy machine neither fails the test nor hides the fault:
  // it lies in the rows that the frame binds to an entry, whose texts are laid out again. Each entry is bound
  // once, as it comes into view, a few a frame. Binding names a row after its entry, so the rows in view are
  // renamed after each frame, and those that the next frame binds again show it.
  constexpr int kFrames = 600;
  constexpr float kRowsPerFrame = 1000.f / kFrames;
  const float pitch = 112 + 6;
  const auto newlyBound = [&list] {
    int bound = 0;
    for (int index = 0; index < list->Count(); ++index) {
      const Ref<Object> row = list->RowAt(index);
      if (!row) continue;
      if (row->name != "seen") ++bound;
      row->name = "seen";
    }
    return bound;
  };
  newlyBound();
  int bound = 0;
  int mostInAFrame = 0;
  DrawList drawn;
  for (int frame = 1; frame <= kFrames; ++frame) {
    list->View()->SetOffset(frame * kRowsPerFrame * pitch);
    Step();
    DrawScene(drawn);
    const int now = newlyBound();
    bound += now;
    mostInAFrame = std::max(mostInAFrame, now);
  }
  RecordProperty("rows_bound", bound);
  RecordProperty("most_rows_bound_in_a_frame", mostInAFrame);
  EXPECT_LE(bound, list->Count());
  EXPECT_LE(mostInAFrame, static_cast<int>(std::ceil(kRowsPerFrame)) + 1);
  EXPECT_LE(content->ChildCount(), 12);
  EXPECT_EQ(Names("scrollviewLocal").back(), "P4-1000");

  // Players change while their rows are out of view, and in view.
  const std::vector<InfiniteListPopulator::PlayerPtr>& shown = List("scrollviewLocal")->Shown();
  shown.at(1)->name = "Renamed";
  shown.at(999)->name = "Again";
  list->Refresh();
  EXPECT_EQ(Names("scrollviewLocal").back(), "AGAIN");
  list->ScrollTo(0);
  Step();
  EXPECT_EQ(Names("scrollviewLocal").at(1), "RENAMED");
}

}  // namespace
}  // namespace korvane
