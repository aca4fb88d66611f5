// The live score, the tournament's lobby and reward track, the match result and the floating invitation
// buttons, against answers that the test gives.
#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "app/popups/popup_cache.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/countdown_label.h"
#include "core/save/cache_game.h"
#include "core/save/player_data_util.h"
#include "core/save/sorn_cache_game.h"
#include "core/scene_names.h"
#include "engine/base/log.h"
#include "engine/content/scenes.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "engine/time/countdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/text_input.h"
#include "engine/ui/widget.h"
#include "online/cache_pvp.h"
#include "online/protocol/coop_messages.h"
#include "online/protocol/match_messages.h"
#include "online/protocol/mode_messages.h"
#include "online/protocol/room_info.h"
#include "online/protocol/service_messages.h"
#include "online/protocol/tournament_messages.h"
#include "online/session/login.h"
#include "online/session/net_manager.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "services/platform.h"
#include "social/pvp/live_score.h"
#include "social/pvp/tournament.h"
#include "social/pvp/win_lose_pvp.h"
#include "tests/support/engine_test.h"
#include "tests/support/toasts.h"

namespace korvane {
namespace {

// A lobby whose clocks count the seconds that its answer gives: how it opens and closes, and which labels
// show them.
struct LobbyClocks {
  void (*show)();
  void (*hide)();
  PopupKey popup;
  std::string_view event;
  std::string_view answer;
  std::vector<std::string_view> labels;
};

// The lobby of the tournament, its end or opening and its next ticket, or of the 2v2 season, counted from
// `answer`.
LobbyClocks Lobby(PopupKey popup, std::string_view answer) {
  if (popup == PopupManager::POPUP_TOURNAMENT)
    return {PopupManager::ShowTournamentPopup,
            PopupManager::HideTournamentPopup,
            popup,
            "mega_tournament_info",
            answer,
            {"lTime", "lTimeGainTicket"}};
  return {PopupManager::ShowPVP2V2Popup,
          PopupManager::HidePVP2V2Popup,
          popup,
          "coop_pvp_tournament_info",
          answer,
          {"lTime"}};
}

class PvpScreensTest : public support::EngineTest {
 protected:
  // The home screen, settled, for the lobbies to show over it.
  void OpenHome() {
    LoadScene("Home");
    StepSeconds(1.5f);
  }

  // The lobby shown, with its answer come.
  Ref<Object> ShowLobby(const LobbyClocks& screen) {
    screen.show();
    Step();
    const Ref<Object> popup = PopupManager::Find(screen.popup);
    Receive(screen.event, screen.answer);
    Step();
    return popup;
  }

  PvpScreensTest() {
    NetManager::Instance().onRequest = [this](const CSMessage& request) { sent.push_back(request); };
    CachePvp::SetCode("500");
    NetManager::Instance().UseTestPeer();
    Online::Edit().account.isConnectServer = true;
  }

  ~PvpScreensTest() override {
    Online::Picks().cachedPlayer = nullptr;
    Online::Edit().tournament.megaTournamentInfo = nullptr;
    Online::Edit().match.MyResult = nullptr;
    Online::Edit().match.OpponentResult = nullptr;
    Online::Edit().match.endedRoomId.clear();
    Online::Picks().opponent = nullptr;
    Online::Picks().LoadLiveScore = 0;
    Online::Picks().typePVP = 0;
    run.reset();
  }

  static void Receive(std::string_view event, std::string_view json) {
    NetManager::Receive(event, ParseJson(json).value());
  }

  int Sent(std::string_view event) const {
    return static_cast<int>(std::ranges::count(sent, event, &CSMessage::event));
  }

  std::vector<CSMessage> sent;
};

// The refusals whose toasts stay 1.5 s, past the shared short toast's 1.31 s: a duel invitation's plain one,
// and the tournament's unlock and claim.
TEST_F(PvpScreensTest, TheRefusalsOfTheDuelInvitationAndTheTournamentStayTheirTime) {
  LoadScene("Home");
  StepSeconds(1);
  const Ref<Object> owner = Spawn("{}");
  const std::pair<std::string_view, std::function<void()>> cases[] = {
      {"pvp_invite", [&] { PvpUtil::InviteToDuel(owner, "7"); }},
      {"mega_tournament_unlock_bonus",
       [&] { Online::Act(owner, CSMegaTournamentUnlockBonus{}, {.failed = ShowUnlockFailure}); }},
      {"mega_tournament_claim",
       [&] { Online::Act(owner, CSMegaTournamentClaim{}, {.failed = ShowClaimFailure}); }},
  };
  for (const auto& [event, ask] : cases) {
    ask();
    // A request that spends or grants is answered under its own id.
    const Value* id = sent.back().fields.Find("purchaseId");
    Receive(event,
            fmt::format(R"({{"status":1,"message":"Not now","purchaseId":"{}"}})", id ? id->AsText() : ""));
    StepSeconds(1.45f);
    EXPECT_NE(support::ToastsOnScreen().find("Not now"), std::string::npos) << event;
    StepSeconds(1.5f);
    EXPECT_EQ(support::ToastsOnScreen().find("Not now"), std::string::npos) << event;
  }
}

// --- The duel screen ---

// The record that the server sends after the screen opened replaces the one it opened with, its clan too, and
// so does a VIP level that a purchase over the screen moves.
TEST_F(PvpScreensTest, TheDuelScreensRecordFollowsTheServersAnswerWhileItIsOpen) {
  LoadScene("PVPMain");
  StepSeconds(0.5f);
  const Ref<Object> badge = Scenes::FindByName("Badge");
  ASSERT_TRUE(badge);
  const auto shown = [&](std::string_view label) {
    return badge->FindDescendant(label)->GetComponent<Label>()->Text();
  };
  Pvp::Player player{.code = "500"};
  player.playerLevel = Pvp::PlayerLevel{.code = "BRONZE", .name = "III", .medal = 2, .elo = 984};
  player.playerClan = Pvp::PlayerClan{.id = 9, .name = "Nova"};
  Login::CacheStandings(player);
  Step();
  EXPECT_EQ(shown("lNameClan"), "Nova");
  EXPECT_EQ(shown("lElo"), Localize("elo_key") + ": 984");
  EXPECT_NE(shown("lMedalRank").find("III"), std::string::npos) << shown("lMedalRank");
  EXPECT_FLOAT_EQ(badge->FindDescendant("sBonusMedal")->GetComponent<Image>()->FillAmount(), 0.4f);
  EXPECT_FALSE(badge->FindDescendant("sVipIcon")->IsActiveSelf());
  CachePvp::SetMyVipPoint(1000000);
  Step();
  EXPECT_TRUE(badge->FindDescendant("sVipIcon")->IsActiveSelf());
  EXPECT_EQ(TakeFaults(), "");
}

// The duel's search shows the clan of the profile that its own upload brings back, as its league: a kick or a
// rename that the game heard of only then left the clan of before beside the new league.
TEST_F(PvpScreensTest, TheDuelsSearchShowsTheClanOfTheProfileThatComesWhileItIsOpen) {
  CachePvp::SetGold(5000, Why_SourceSink::Test, Where_SourceSink::Test);
  LoadScene("PVPMain");
  StepSeconds(0.5f);
  CallPopup(Scenes::FindByName("Main"), "OnClickBtnFight");
  Step();
  const Ref<Object> search = Scenes::FindByName("pvpNormal");
  ASSERT_TRUE(search);
  Receive("update_player", R"({"status":0,"player":{"code":"500","playerClan":{"id":9,"name":"Nova"}}})");
  Step();
  EXPECT_EQ(search->FindDescendant("Player")->FindDescendant("Clan")->GetComponent<Label>()->Text(), "Nova");
  EXPECT_EQ(TakeFaults(), "");
}

// The search hides the currency bar and the video button however it is reached, also when the scene opens
// on it; the duel's own screen shows them.
TEST_F(PvpScreensTest, TheSearchHidesTheTopBarsAlsoWhenTheSceneOpensOnIt) {
  struct Way {
    int type;
    bool PopupManager::* flag;
  };
  for (const Way& way :
       {Way{CSFindOpponent::TYPE_PVP, nullptr}, Way{CSFindOpponent::TYPE_PVP, &PopupManager::goToPVP},
        Way{CSFindOpponent::TYPE_MEGA, &PopupManager::goToTournament},
        Way{CSFindOpponent::TYPE_2V2, &PopupManager::goTo2v2}}) {
    Online::Picks().typePVP = way.type;
    if (way.flag) PopupManager::Instance().Get()->*way.flag = true;
    LoadScene("PVPMain");
    StepSeconds(0.5f);
    const bool searches = way.flag != nullptr;
    EXPECT_EQ(PopupManagerOrlen::IsActivePanelCoinGem(), !searches) << way.type << searches;
    EXPECT_EQ(PopupManagerOrlen::IsActivePanelBtnVideoTop(), !searches) << way.type << searches;
    PopupManager::Instance()->goTo2v2 = false;
  }
}

// A list of stakes that comes while a stake screen is open, as with the first connection or one after the
// operator changed it, and a league whose rank has other stakes, as a login's or the one that the screen's
// own upload brings back, are those whose stakes the screen offers and sends: the server refuses a stake of
// the other, and the league's came in a tap under the buttons of the league that the screen opened with.
TEST_F(PvpScreensTest, AStakeScreenOffersAndSendsTheStakesThatComeWhileItIsOpen) {
  Pvp::Player silver{.code = "500"};
  silver.playerLevel = Pvp::PlayerLevel{.code = "SILVER"};
  const std::tuple<const char*, std::function<void()>, int, int> changes[] = {
      {"list",
       [] {
         Receive("client_config",
                 R"({"status":0,"listGoldBet":[150,700,1500],"listGoldBet2vs2":[250,1200,2400]})");
       },
       150, 250},
      {"league", [&silver] { Login::CacheStandings(silver); }, 170, 270},
  };
  struct Screen {
    const char* name;
    std::function<Ref<Object>()> show;
    const char* lowLabel;  // Under the low stake's button.
    const char* start;
    const char* request;
    std::function<void()> hide;
  };
  const Screen screens[] = {
      {"duel",
       [this] {
         LoadScene("PVPMain");
         return Scenes::FindByName("Main");
       },
       "Amount", "OnClickBtnFight", "find_opponent", [] {}},
      {"team",
       [] {
         PopupManager::ShowPVP2V2Popup();
         return PopupManager::Find(PopupManager::POPUP_PVP_2V2);
       },
       "lBettingMin", "bStart", "coop_pvp_matching", PopupManager::HidePVP2V2Popup},
  };
  for (const auto& [change, arrive, duelLow, teamLow] : changes) {
    for (const Screen& screen : screens) {
      const std::string name = fmt::format("{} on the {} screen", change, screen.name);
      Pvp::Player bronze{.code = "500"};
      bronze.playerLevel = Pvp::PlayerLevel{.code = "BRONZE"};
      Login::CacheStandings(bronze);
      CachePvp::SetListGoldBet({100, 500, 1000, 170, 800, 1600});
      CachePvp::SetListGoldBet2vs2({100, 500, 1000, 270, 1300, 2500});
      SornCacheGame::SetBettingAmountPvP(100);
      SornCacheGame::SetBettingAmountPvP2v2(100);
      CachePvp::SetGold(5000, Why_SourceSink::Test, Where_SourceSink::Test);
      const Ref<Object> shown = screen.show();
      StepSeconds(0.5f);
      arrive();
      Step();
      const int low = screen.request == std::string_view("find_opponent") ? duelLow : teamLow;
      const Ref<Object> lowLabel = shown->FindDescendant("Min")->FindDescendant(screen.lowLabel);
      EXPECT_EQ(lowLabel->GetComponent<Label>()->Text(), std::to_string(low)) << name;
      sent.clear();
      CallPopup(shown, screen.start);
      StepSeconds(0.5f);
      const auto request = std::ranges::find(sent, screen.request, &CSMessage::event);
      ASSERT_NE(request, sent.end()) << name;
      EXPECT_EQ(request->fields["goldBet"].AsInt(), low) << name;
      screen.hide();
    }
  }
  EXPECT_EQ(TakeFaults(), "");
}

// The duel's season popup shows the league and the season's end that come while it is open, as a login's: it
// kept those of its opening, beside the duel screen's badge that showed the new league.
TEST_F(PvpScreensTest, TheDuelsSeasonPopupShowsTheLeagueAndEndThatComeWhileItIsOpen) {
  LoadScene("PVPMain");
  StepSeconds(0.5f);
  PopupManager::ShowRankRewardPopup();
  Step();
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_RANK_REWARD);
  Pvp::Player player{.code = "500"};
  player.playerLevel = Pvp::PlayerLevel{.code = "SILVER", .name = "IV"};
  Login::CacheStandings(player);
  Receive("client_config", R"({"status":0,"pvpSessionEndTime":90000})");
  Step();
  const std::string rank(popup->FindDescendant("lYourRank")->GetComponent<Label>()->Text());
  EXPECT_NE(rank.find("IV"), std::string::npos) << rank;
  const std::string end(popup->FindDescendant("lTimeValue")->GetComponent<Label>()->Text());
  EXPECT_NE(end.find("1 day 1 hour"), std::string::npos) << end;
  PopupManager::HideRankRewardPopup();
}

// --- The live score ---

constexpr char kTwoRooms[] = R"({"type":0,"rooms":[
  {"roomId":"r1","state":1,"timeRemaining":125,"playerResults":[
    {"code":"11","name":"Ana","score":100,"country":"ES","playerLevel":{"code":"GOLD","name":"II"}},
    {"code":"12","name":"Bo","score":0,"playerLevel":{"code":"NEW"},"selectedShip":40,"listRankPlane":[9]}]},
  {"roomId":"r2","state":2,"playerResults":[
    {"code":"21","result":0},{"code":"22","result":0}]}]})";

Ref<Object> LiveRow(int index) {
  return PopupManager::Find(PopupManager::POPUP_LIVE_SCORE)
      ->FindDescendant("list")
      ->FindDescendant(fmt::format("item{}", index));
}

std::string Text(const Ref<Object>& row, std::string_view part) {
  return std::string(row->FindDescendant(part)->GetComponent<Label>()->Text());
}

bool Shows(const Ref<Object>& row, std::string_view part) {
  return row->FindDescendant(part)->IsActiveSelf();
}

TEST_F(PvpScreensTest, TheLiveScoreListsTheRoomsOfItsKindAndAppliesPushes) {
  LoadScene("Lounge");
  Online::Picks().LoadLiveScore = 0;
  PopupManager::ShowLiveScorePopup();
  Step();
  ASSERT_EQ(Sent("live_score_join"), 1);
  // A late answer for another kind, and one without rooms, leave the list waiting.
  Receive("live_score_join", R"({"type":1,"rooms":[{"roomId":"x"}]})");
  Receive("live_score_join", R"({"type":0})");
  const auto list = PopupManager::Find(PopupManager::POPUP_LIVE_SCORE)
                        ->FindDescendant("roomList")
                        ->GetComponent<InfiniteListPopupLiveScore>();
  EXPECT_TRUE(list->IsRefreshing());
  Receive("live_score_join", kTwoRooms);
  Step(2);
  ASSERT_FALSE(list->IsRefreshing());
  ASSERT_EQ(list->Rooms().size(), 2u);
  const Ref<Object> first = LiveRow(0);
  EXPECT_EQ(Text(first, "lTimeRemaining"), "02:05");
  EXPECT_EQ(Text(first, "lScoreP1"), "100");
  // An unknown league shows as rank 0; a ship outside the table as the first one, at its level capped at 7.
  EXPECT_EQ(first->FindDescendant("sRankP2")->GetComponent<Image>()->Sprite(), "PVP_rank_0");
  EXPECT_EQ(first->FindDescendant("sShipP2")->GetComponent<Image>()->Sprite(), "aircraft1_e7_idle_0");
  EXPECT_EQ(first->FindDescendant("sHealthBarP1")->GetComponent<Widget>()->Width(), 423);
  EXPECT_EQ(first->FindDescendant("sHealthBarP2")->GetComponent<Widget>()->Width(), 303);
  EXPECT_TRUE(Shows(LiveRow(1), "gDraw"));
  EXPECT_FALSE(Shows(LiveRow(1), "gWinP1"));

  // A push shows the score with its bonus; an end shows the marks at once.
  Receive("live_score", R"({"type":0,"room":{"roomId":"r1","state":1,"timeRemaining":60,"playerResults":[
    {"code":"12","score":50,"scoreBonus":10},{"code":"11","score":40}]}})");
  EXPECT_EQ(Text(first, "lScoreP2"), "60");
  EXPECT_EQ(Text(first, "lTimeRemaining"), "01:00");
  EXPECT_EQ(first->FindDescendant("sHealthBarP2")->GetComponent<Widget>()->Width(), 303 + 24);
  // The largest score and bonus that fit still draw their player in the lead.
  Receive("live_score", R"({"type":0,"room":{"roomId":"r1","state":1,"timeRemaining":50,"playerResults":[
    {"code":"12","score":2147483647,"scoreBonus":2147483647},{"code":"11","score":40}]}})");
  EXPECT_EQ(first->FindDescendant("sHealthBarP1")->GetComponent<Widget>()->Width(), 303);
  EXPECT_EQ(first->FindDescendant("sHealthBarP2")->GetComponent<Widget>()->Width(), 303 + 120);
  Receive("live_score", R"({"type":0,"room":{"roomId":"r1","state":2,"playerResults":[
    {"code":"11","result":1},{"code":"12","result":-1,"state":2}]}})");
  EXPECT_EQ(Text(first, "lTimeRemaining"), Localize("live_end"));
  EXPECT_TRUE(Shows(first, "gWinP1"));
  EXPECT_TRUE(Shows(first, "gQuitP2"));

  // A rebuild fills the row afresh: another ended room keeps none of those marks.
  CallPopup(list->object, "ButtonRefresh");
  Receive("live_score_join", R"({"type":0,"rooms":[{"roomId":"r3","state":2,"playerResults":[
    {"code":"31","result":-1},{"code":"32","result":-1},{"code":"33"}]},{"roomId":"r3","state":1}]})");
  Step(2);
  EXPECT_EQ(list->Rooms().size(), 2u);
  EXPECT_FALSE(Shows(LiveRow(0), "gWinP1"));
  EXPECT_FALSE(Shows(LiveRow(0), "gQuitP2"));
  EXPECT_FALSE(Shows(LiveRow(0), "gDraw"));

  // A profile opens for the answer to a player's tap alone: not for another screen's look-up, nor for an
  // answer without a player, nor for one that comes after the tap's wait has ended.
  constexpr std::string_view kProfile = R"({"player":{"code":"31","name":"Kai"}})";
  Receive("player_info", kProfile);
  EXPECT_FALSE(PopupManager::IsProfilePopupActive());
  CallPopup(LiveRow(0), "ShowInfoP1");
  EXPECT_EQ(sent.back().fields["code"], Value("31"));
  Receive("player_info", R"({"status":0})");
  EXPECT_FALSE(PopupManager::IsProfilePopupActive());
  CallPopup(LiveRow(0), "ShowInfoP1");
  StepSeconds(11);
  Receive("player_info", kProfile);
  EXPECT_FALSE(PopupManager::IsProfilePopupActive());
  CallPopup(LiveRow(0), "ShowInfoP1");
  Receive("player_info", kProfile);
  EXPECT_TRUE(PopupManager::IsProfilePopupActive());
  PopupManager::HideProfilePopup();

  PopupManager::HideLiveScorePopup();
  ASSERT_EQ(Sent("live_score_leave"), 1);
  EXPECT_EQ(sent.back().fields["type"], Value(0));
}

TEST_F(PvpScreensTest, TheLiveScoreRefreshesTwoMinutesAfterEachRebuildAndOnlyOnceAPress) {
  LoadScene("Lounge");
  Online::Picks().LoadLiveScore = 1;
  PopupManager::ShowLiveScorePopup();
  Step();
  const auto list = PopupManager::Find(PopupManager::POPUP_LIVE_SCORE)
                        ->FindDescendant("roomList")
                        ->GetComponent<InfiniteListPopupLiveScore>();
  CallPopup(list->object, "ButtonRefresh");
  EXPECT_EQ(Sent("live_score_join"), 1);
  Receive("live_score_join", R"({"type":1,"rooms":[]})");
  Step();
  EXPECT_EQ(Text(list->object, "lTotalMatch"), Localize("game_match", {{"total_game", 0}}));
  StepSeconds(InfiniteListPopupLiveScore::kRefreshSeconds + 1);
  EXPECT_EQ(Sent("live_score_join"), 2);
  EXPECT_EQ(sent.back().fields["type"], Value(1));
}

// --- The match result ---

// Each player's last state, as the server ends the match: who left or was shot down, and the reason shown.
TEST(MatchEndReasonTest, SaysWhoLeftOrWasShotDownBeforeTheScore) {
  constexpr int kFlying = PlayerResult::READY;
  const struct {
    int mine, theirs;
    std::string_view reason;
  } cases[] = {
      {kFlying, PlayerResult::OUT, "result_reason_opponent_left"},
      {PlayerResult::DIED, PlayerResult::OUT, "result_reason_opponent_left"},
      {PlayerResult::OUT, kFlying, "result_reason_you_left"},
      {PlayerResult::OUT, PlayerResult::DIED, "result_reason_you_left"},
      {kFlying, PlayerResult::DIED, "result_reason_opponent_shot_down"},
      {PlayerResult::DIED, kFlying, "result_reason_you_shot_down"},
      {kFlying, kFlying, "result_reason_score"},
      {PlayerResult::DIED, PlayerResult::DIED, "result_reason_score"},
  };
  for (const auto& one : cases) {
    const PlayerResult mine{.state = one.mine};
    const PlayerResult theirs{.state = one.theirs};
    EXPECT_EQ(MatchEndReason(mine, &theirs), one.reason) << one.mine << " against " << one.theirs;
  }
  EXPECT_EQ(MatchEndReason(PlayerResult{.state = PlayerResult::DIED}, nullptr),
            "result_reason_you_shot_down");
}

TEST(MedalRunTest, CountsOneThresholdAStepAndChangesRankWhenTheSlotsAreFull) {
  MedalRun run(1234, 2, "BRONZE", "SILVER");
  EXPECT_FLOAT_EQ(MedalRun::Fill(1234), 0.4f);
  EXPECT_EQ(run.Gain(1239), MedalRun::Change::None);
  EXPECT_EQ(run.Gain(1240), MedalRun::Change::Lit);
  EXPECT_EQ(run.currentStar, 3);
  EXPECT_EQ(run.Gain(1250), MedalRun::Change::RankUp);
  EXPECT_EQ(run.number, 4);
  EXPECT_EQ(run.currentStar, 0);
  EXPECT_EQ(run.Gain(1260), MedalRun::Change::Lit);
  EXPECT_FLOAT_EQ(MedalRun::Fill(1267), 0.7f);

  // The count stops at 1000.
  MedalRun low(1005, 1, "BRONZE", "BRONZE");
  EXPECT_EQ(low.Lose(990), MedalRun::Change::None);
  EXPECT_EQ(low.currentStar, 1);
  // A league outside the table has five slots.
  EXPECT_EQ(MedalRun(1500, 0, "NEW", "NEW").number, 5);
}

// The player's medals and rating are the server's numbers: medals below nothing are none and past the
// league's slots all of them, so that a step lights or puts out a slot that the panel has, and a rating at
// the largest number counts no step past it.
TEST(MedalRunTest, MedalsAndRatingsPastTheirBoundsStayWithinTheSlots) {
  const struct {
    int score, medals;
    bool isGain;
    float value;
    MedalRun::Change change;
    int star;
  } cases[] = {
      {1234, -5, true, 1240, MedalRun::Change::Lit, 1},
      {1234, -5, false, 1225, MedalRun::Change::RankDown, 3},
      {1234, 99, true, 1240, MedalRun::Change::RankUp, 0},
      {1234, 99, false, 1225, MedalRun::Change::Unlit, 2},
      {INT32_MAX, 2, true, 0, MedalRun::Change::None, 2},
  };
  for (const auto& c : cases) {
    MedalRun run(c.score, c.medals, "BRONZE", "BRONZE");
    EXPECT_EQ(c.isGain ? run.Gain(c.value) : run.Lose(c.value), c.change) << c.score << " " << c.medals;
    EXPECT_EQ(run.currentStar, c.star) << c.score << " " << c.medals;
  }
}

TEST_F(PvpScreensTest, AWonDuelPaysTheStakeBackTwiceEvenWithAnUnknownLeague) {
  CachePvp::SetGold(1000, Why_SourceSink::Test, Where_SourceSink::Test);
  Online::Picks().typePVP = 0;
  Online::Edit().account.league = Pvp::PlayerLevel{.code = "NEWCOMER", .elo = 1200};
  Online::Edit().match.MyResult = std::make_shared<PlayerResult>(
      PlayerResult{.exp = 12,
                   .score = 900,
                   .result = PlayerResult::WIN,
                   .goldBet = 100,
                   .playerLevel = Pvp::PlayerLevel{.code = "ALSO_NEW", .elo = 1212}});
  Online::Picks().opponent = std::make_shared<Pvp::Player>(Pvp::Player{.code = "77", .name = "Vex"});
  Online::Edit().match.OpponentResult =
      std::make_shared<PlayerResult>(PlayerResult{.score = 400, .result = -1});
  Online::Edit().match.PlayTime = 125;
  LoadScene("PVPEndGame");
  Step(2);
  EXPECT_EQ(CachePvp::GetGold(), 1200);
  EXPECT_EQ(Online::Picks().opponent->lose, 1);
  const Ref<Object> screen = Scenes::FindByName("UI Root")->FindDescendant("Result");
  EXPECT_EQ(Text(screen, "lTimeNumber"), "02:05");
  EXPECT_EQ(Text(screen, "goldText"), "+100");
  EXPECT_EQ(screen->FindDescendant("sRank")->GetComponent<Image>()->Sprite(), "PVP_rank_0");
  EXPECT_EQ(Sent("update_player"), 1);
}

// The rating that a duel gains or loses is the server's count, written with its thousands grouped whatever
// the outcome, and at its largest it fits its label in either language.
TEST_F(PvpScreensTest, TheDuelsRatingChangeIsGroupedAndFitsAtItsLargest) {
  const std::vector<std::tuple<int, int, std::string>> cases = {
      {PlayerResult::WIN, 12'345, "+12.345"},
      {PlayerResult::WIN, INT32_MAX, "+2.147.483.647"},
      {PlayerResult::LOSE, -12'345, "-12.345"},
      {PlayerResult::DRAWN, 1'500, "1.500"},
  };
  for (const char* language : {"English", "Spanish"}) {
    ASSERT_TRUE(Localization::SetLanguage(language));
    for (const auto& [result, exp, shown] : cases) {
      Online::Edit().match.MyResult =
          std::make_shared<PlayerResult>(PlayerResult{.exp = exp, .score = INT32_MAX, .result = result});
      Online::Edit().match.OpponentResult = std::make_shared<PlayerResult>(PlayerResult{.result = -result});
      LoadScene("PVPEndGame");
      Step(2);
      const Ref<Object> screen = Scenes::FindByName("UI Root")->FindDescendant("Result");
      const Ref<Label> elo = screen->FindDescendant("lElo")->GetComponent<Label>();
      EXPECT_EQ(elo->PlainText(), shown) << language << " " << exp;
      EXPECT_FALSE(elo->Layout().cutShort) << language << " " << exp;
    }
  }
  Localization::SetLanguage("English");
}

// A system whose versions are numbered, at the level that the test sets.
class NumberedSystem final : public services::Platform {
 public:
  std::string DeviceModel() const override { return "phone"; }
  std::string ProcessorType() const override { return "arm"; }
  std::string SystemLanguage() const override { return "English"; }
  int ApiLevel() const override { return level; }
  void ShareFile(const std::string&, const std::string&, const std::string&, OnShared) override {}
  bool RequestAdvertisingId(std::function<void(const std::string&)>) override { return false; }

  int level = 0;
};

// The duel's result offers its share button only where the system is older than level 24, and not in the
// 2v2's, which has buttons of its own.
TEST_F(PvpScreensTest, TheDuelsResultOffersItsShareButtonOnlyOnSystemsOlderThanLevel24) {
  const std::vector<std::tuple<int, int, bool>> cases = {
      {0, 0, true}, {0, 23, true}, {0, 24, false}, {0, 30, false}, {1, 23, true}, {2, 23, false},
  };
  for (const auto& [typePVP, level, isOffered] : cases) {
    services::Platform::Install<NumberedSystem>().level = level;
    Online::Picks().typePVP = typePVP;
    LoadScene("PVPEndGame");
    Step(2);
    const Ref<Object> share = Scenes::FindByName("UI Root")->FindDescendant("Share");
    ASSERT_TRUE(share) << typePVP << " " << level;
    EXPECT_EQ(share->IsActiveInScene(), isOffered) << typePVP << " " << level;
    if (isOffered)
      EXPECT_TRUE(share->FindDescendant("background")->IsActiveInScene()) << typePVP << " " << level;
  }
}

// The stake is the server's number: one below nothing pays nothing, and the gold stops at the most it holds.
TEST_F(PvpScreensTest, TheDuelsStakeComesBackWithinTheGoldThatCanBeHeld) {
  const std::vector<std::tuple<int, int, int, int>> cases = {
      {1000, PlayerResult::DRAWN, 100, 1100},
      {1000, PlayerResult::LOSE, 100, 1000},
      {1000, PlayerResult::WIN, -100, 1000},
      {1000, PlayerResult::WIN, INT32_MIN, 1000},
      {1000, PlayerResult::WIN, 1'500'000'000, INT32_MAX},
      {1000, PlayerResult::DRAWN, INT32_MAX, INT32_MAX},
      {INT32_MAX - 5, PlayerResult::WIN, 100, INT32_MAX},
  };
  for (const auto& [gold, result, stake, after] : cases) {
    CachePvp::SetGold(gold, Why_SourceSink::Test, Where_SourceSink::Test);
    Online::Edit().match.MyResult =
        std::make_shared<PlayerResult>(PlayerResult{.result = result, .goldBet = stake});
    Online::Edit().match.OpponentResult = std::make_shared<PlayerResult>(PlayerResult{.result = -result});
    LoadScene("PVPEndGame");
    Step(2);
    EXPECT_EQ(CachePvp::GetGold(), after) << gold << " " << result << " " << stake;
  }
}

// An end that the server tells again as the PvP scene loads, its first lost with the connection, shows its
// result there; the result screen credits each room once, however often its end is told.
TEST_F(PvpScreensTest, AnEndToldAgainInThePvpSceneShowsItsResultAndCreditsEachRoomOnce) {
  CachePvp::SetGold(1000, Why_SourceSink::Test, Where_SourceSink::Test);
  const auto endOf = [](std::string_view room) {
    return fmt::format(R"({{"roomId":"{}","type":0,"infos":[{{"code":"500","result":1,"goldBet":100}},)"
                       R"({{"code":"77","name":"Vex","result":-1}}]}})",
                       room);
  };
  const std::vector<std::pair<std::string, int>> ends = {{"1-ab", 1200}, {"1-ab", 1200}, {"2-cd", 1400}};
  for (const auto& [room, gold] : ends) {
    LoadScene("PVPMain");
    StepSeconds(1);
    Receive("end_game", endOf(room));
    ASSERT_TRUE(StepUntil([] { return Scenes::Current() == SceneNames::kPvpEndGame; })) << room;
    Step(2);
    EXPECT_EQ(CachePvp::GetGold(), gold) << room;
    EXPECT_EQ(Sent("scene_loaded"), 2) << room;
    // The game held no opponent: the card names the one that the result names.
    const Ref<Object> screen = Scenes::FindByName("UI Root")->FindDescendant("Result");
    EXPECT_EQ(Text(screen, "lNameOpponent"), "VEX") << room;
    sent.clear();
  }
}

// A tournament match's end that the server tells again as the tournament's lobby shows, its first lost with
// the connection, shows its result from there, where the day's quests and the event's medals are credited.
TEST_F(PvpScreensTest, AnEndToldAgainInTheTournamentLobbyShowsItsResult) {
  LoadScene("Home");
  StepSeconds(1.5f);
  PopupManager::ShowTournamentPopup();
  Step();
  Receive("end_game", R"({"roomId":"3-ef","type":1,"infos":[{"code":"500","result":1},)"
                      R"({"code":"77","name":"Vex","result":-1}]})");
  ASSERT_TRUE(StepUntil([] { return Scenes::Current() == SceneNames::kPvpEndGame; }));
  EXPECT_EQ(Online::Picks().typePVP, CSFindOpponent::TYPE_MEGA);
}

// The server tells an end again to whichever device of the account loads its PvP scene next, while it has
// not heard that a result screen loaded: the one that showed it may have paid the stake back and uploaded
// its saved game, and lost its connection before it said so. A device that took that copy holds its stake,
// and its result screen pays nothing again; one that took a copy without it pays.
TEST_F(PvpScreensTest, AnEndToldAgainPaysTheStakeOnlyToACopyThatLacksIt) {
  const struct {
    const char* settled;
    int gold;
    int paid;
  } copies[] = {{R"(["1-ab"])", 1200, 1200}, {"[]", 1000, 1200}};
  for (const auto& copy : copies) {
    Value profile = ParseJson(PlayerDataUtil::GetPlayerProfileData().ToString()).value();
    profile.Set("matchesSettled", ParseJson(copy.settled).value());
    Pvp::Player player{.code = "500", .data = WriteJson(profile)};
    player.gold = copy.gold;
    ASSERT_TRUE(CachePvp::SetPlayerData(player, "token", false)) << copy.settled;
    ASSERT_EQ(CachePvp::GetGold(), copy.gold);
    LoadScene("PVPMain");
    StepSeconds(1);
    Receive("end_game", R"({"roomId":"1-ab","type":0,"infos":[{"code":"500","result":1,"goldBet":100},)"
                        R"({"code":"77","name":"Vex","result":-1}]})");
    ASSERT_TRUE(StepUntil([] { return Scenes::Current() == SceneNames::kPvpEndGame; })) << copy.settled;
    Step(2);
    EXPECT_EQ(CachePvp::GetGold(), copy.paid) << copy.settled;
  }
}

// The server forgets an end once the result screen says that it has loaded, so the screen says so only once
// the stake that it paid back is on the disk: said in the frame of the pay, a game killed before that frame's
// end lost the stake, which the server told no more.
TEST_F(PvpScreensTest, TheResultScreenSaysThatItLoadedOnlyAfterTheFrameOfItsPay) {
  CachePvp::SetGold(1000, Why_SourceSink::Test, Where_SourceSink::Test);
  LoadScene("PVPMain");
  StepSeconds(1);
  Receive("end_game", R"({"roomId":"1-ab","type":0,"infos":[{"code":"500","result":1,"goldBet":100},)"
                      R"({"code":"77","name":"Vex","result":-1}]})");
  const auto told = [this] {
    return std::ranges::any_of(sent, [](const CSMessage& request) {
      return request.event == "scene_loaded" &&
             request.fields["sceneIndex"] == Value(CSSceneLoaded::SCENE_PVP_END);
    });
  };
  ASSERT_TRUE(StepUntil([] { return CachePvp::GetGold() != 1000; }));
  EXPECT_FALSE(told());
  Step(2);
  EXPECT_TRUE(told());
  EXPECT_EQ(CachePvp::GetGold(), 1200);
}

// So does a 2v2 stake, each room paying once.
TEST_F(PvpScreensTest, TheTwoVsTwoStakeComesBackWithinTheGoldThatCanBeHeld) {
  Online::Picks().typePVP = CSFindOpponent::TYPE_2V2;
  Online::Edit().coop.myTeamIndex = 0;
  Online::Edit().coop.myIndex = 0;
  const std::vector<std::tuple<int, int, int, int>> cases = {
      {1000, CoopPvPTeamData::WIN, 100, 1200},
      {1000, CoopPvPTeamData::DRAWN, 100, 1100},
      {1000, CoopPvPTeamData::WIN, -100, 1000},
      {1000, CoopPvPTeamData::WIN, INT32_MIN, 1000},
      {1000, CoopPvPTeamData::WIN, 1'500'000'000, INT32_MAX},
      {INT32_MAX - 5, CoopPvPTeamData::DRAWN, 100, INT32_MAX},
  };
  int room = 0;
  for (const auto& [gold, result, stake, after] : cases) {
    CachePvp::SetGold(gold, Why_SourceSink::Test, Where_SourceSink::Test);
    Receive("coop_pvp_room_info",
            fmt::format(R"({{"data":{{"id":"r{}","state":3,"teams":[{{"result":{},"members":[{{"goldBet":{},)"
                        R"("player":{{"code":"500"}}}}]}},{{"result":{},"members":[]}}]}}}})",
                        ++room, result, stake, -result));
    LoadScene("PVPEndGame");
    Step(2);
    EXPECT_EQ(CachePvp::GetGold(), after) << gold << " " << result << " " << stake;
  }
  Online::Edit().coop.room = nullptr;
}

// A room's team index is the server's number: one past the two teams still shows the match's end, the
// teammate who left marked or not, without a fault.
TEST_F(PvpScreensTest, ATeamIndexPastTheTwoTeamsShowsTheEndWithoutAFault) {
  Online::Picks().typePVP = CSFindOpponent::TYPE_2V2;
  int room = 0;
  for (const int index : {INT32_MAX, INT32_MIN, 2, -1}) {
    Receive("coop_pvp_room_info",
            fmt::format(R"({{"data":{{"id":"t{}","state":3,"teams":[{{"index":{},"result":0,"members":[)"
                        R"({{"player":{{"code":"500"}}}},{{"state":4,"player":{{"code":"501"}}}}]}},)"
                        R"({{"index":1,"result":0,"members":[]}}]}}}})",
                        ++room, index));
    LoadScene("PVPEndGame");
    Step(2);
    EXPECT_EQ(TakeFaults(), "") << index;
  }
  Online::Edit().coop.room = nullptr;
}

// A won 2v2 match in any rotation, and one lost in a drones' rotation, are written as error lines; the medals
// that a drones' or a wings' rotation credits show on the result's badge.
TEST_F(PvpScreensTest, TheTwoVsTwoResultsInARotationAreWrittenToTheDebugLogAndTheirMedalsShown) {
  using Kind = GameContext::RotateEventEnum;
  Online::Picks().typePVP = CSFindOpponent::TYPE_2V2;
  Online::Edit().coop.myTeamIndex = 0;
  Online::Edit().coop.myIndex = 0;
  const struct {
    Kind rotation;
    int result;
    std::vector<std::string> lines;
    // The badge's count and medal; none if it stays hidden.
    std::string medals;
    std::string medal;
  } cases[] = {
      {Kind::Drone, CoopPvPTeamData::LOSE, {"2v2Lose"}, "x 10", "RE_medal_D_0"},
      {Kind::Wing, CoopPvPTeamData::LOSE, {}},
      {Kind::Wing, CoopPvPTeamData::WIN, {"2v2Win"}, "x 20", "RE_medal_W_0"},
      {Kind::Drone, CoopPvPTeamData::WIN, {"2v2Win"}, "x 20", "RE_medal_D_0"},
      // The wins before have met the mission's target.
      {Kind::Drone, CoopPvPTeamData::LOSE, {}},
      {Kind::Aircraft, CoopPvPTeamData::WIN, {"2v2Win"}},
      {Kind::NotInEvent, CoopPvPTeamData::WIN, {}},
  };
  int room = 0;
  for (const auto& ended : cases) {
    GameContext::SetRotateEventType(ended.rotation);
    std::vector<std::string> errors;
    Log::SetObserver([&](Log::Level level, std::string_view line) {
      if (level == Log::Level::Error && line.starts_with("2v2")) errors.emplace_back(line);
    });
    Receive("coop_pvp_room_info",
            fmt::format(R"({{"data":{{"id":"r{}","state":3,"teams":[{{"result":{},"members":[{{"goldBet":0,)"
                        R"("player":{{"code":"500"}}}}]}},{{"result":{},"members":[]}}]}}}})",
                        ++room, ended.result, -ended.result));
    LoadScene("PVPEndGame");
    Step(2);
    Log::SetObserver(nullptr);
    EXPECT_EQ(errors, ended.lines) << ToInt(ended.rotation) << " " << ended.result;
    const Ref<Object> badge = Scenes::FindByName("g2v2")->FindDescendant("gRewardEventRotate2V2");
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->IsActiveInScene(), !ended.medals.empty())
        << ToInt(ended.rotation) << " " << ended.result;
    if (ended.medals.empty()) continue;
    EXPECT_EQ(badge->FindDescendant("lnumReward2V2")->GetComponent<Label>()->Text(), ended.medals);
    EXPECT_EQ(badge->FindDescendant("sIcon2V2")->GetComponent<Image>()->Sprite(), ended.medal);
  }
  GameContext::SetRotateEventType(Kind::NotInEvent);
  Online::Edit().coop.room = nullptr;
}

// --- The floating invitation buttons ---

TEST_F(PvpScreensTest, ANewerOfferReplacesItsFlowsButtonAndEachButtonClearsOnlyItsOwn) {
  LoadScene("Home");
  StepSeconds(1.5f);
  CachePvp::SetGold(5000, Why_SourceSink::Test, Where_SourceSink::Test);
  const auto offer = [](std::string_view token, int type) {
    Receive("opponent_finding_notify",
            fmt::format(R"({{"token":"{}","player":{{"code":"9"}},"flag":0,"gold":100,"type":{}}})", token,
                        type));
  };
  offer("t1", 0);
  const Ref<Object> older = PopupManager::InviteButton(0);
  ASSERT_TRUE(older);
  offer("t2", 0);
  offer("m1", 1);
  Step();
  EXPECT_FALSE(older);
  ASSERT_TRUE(PopupManager::InviteButton(0));
  ASSERT_TRUE(PopupManager::InviteButton(1));
  EXPECT_EQ(PopupManager::tempToken, "t2");

  // Pressing the tournament's button leaves the 1v1 one; its popup answers with the tournament's token.
  CallPopup(PopupManager::InviteButton(1)->FindDescendant("Button"), "ButtonInviteTournament");
  Step();
  EXPECT_FALSE(PopupManager::InviteButton(1));
  EXPECT_TRUE(PopupManager::InviteButton(0));
  ASSERT_TRUE(PopupManager::IsInvitePopupTournamentActive());
  sent.clear();
  CallPopup(PopupManager::Find(PopupManager::POPUP_INVITE_TOURNAMENT), "ButtonClose");
  ASSERT_EQ(Sent("confirm_opponent_finding_notify"), 1);
  EXPECT_EQ(sent.back().fields["token"], Value("m1"));
  EXPECT_EQ(sent.back().fields["type"], Value(1));

  // The 1v1 offer expires after 30 seconds of real time, sending nothing.
  sent.clear();
  StepSeconds(31);
  EXPECT_FALSE(PopupManager::InviteButton(0));
  EXPECT_TRUE(sent.empty());

  // The background counts among them: the window runs no frames in it and counts the span as skipped.
  offer("t3", 0);
  ASSERT_TRUE(PopupManager::InviteButton(0));
  Countdown::Skip(40);
  Step();
  EXPECT_FALSE(PopupManager::InviteButton(0));
}

TEST_F(PvpScreensTest, AWithdrawnOfferClosesItsOpenPopup) {
  LoadScene("Home");
  StepSeconds(1.5f);
  CachePvp::SetGold(5000, Why_SourceSink::Test, Where_SourceSink::Test);
  Receive("opponent_finding_notify", R"({"token":"t","player":{"code":"9"},"flag":0,"gold":100,"type":0})");
  CallPopup(PopupManager::InviteButton(0)->FindDescendant("Button"), "ButtonInvite");
  Step();
  ASSERT_TRUE(PopupManager::IsInvitePopupActive());
  Receive("opponent_finding_notify", R"({"token":"t","flag":1,"gold":100,"type":0})");
  EXPECT_FALSE(PopupManager::IsInvitePopupActive());
}

// An offer taken or a room joined that the server refuses says why in the game's words: one asked again after
// its answer was lost, once the match that it began has ended, says so rather than that it has gone.
TEST_F(PvpScreensTest, ARefusedOfferOrRoomJoinSaysWhatBecameOfItsMatch) {
  LoadScene("Home");
  StepSeconds(1.5f);
  CachePvp::SetGold(5000, Why_SourceSink::Test, Where_SourceSink::Test);
  // The request went once, and its refusal shows the term.
  const auto refused = [this](std::string_view event, std::string_view answer, std::string_view term) {
    ASSERT_EQ(Sent(event), 1) << term;
    sent.clear();
    Receive(event, answer);
    StepSeconds(0.5f);
    EXPECT_NE(support::ToastsOnScreen().find(Localize(term)), std::string::npos) << support::ToastsOnScreen();
    StepSeconds(5);
  };
  const std::tuple<std::string_view, std::string_view, std::string_view> kOffers[] = {
      {"t1", R"({"status":3,"type":0})", "msg_invite_ended"},
      {"t2", R"({"status":6,"type":0})", "msg_invite_match_ended"},
  };
  for (const auto& [token, answer, term] : kOffers) {
    Receive("opponent_finding_notify",
            fmt::format(R"({{"token":"{}","player":{{"code":"9"}},"flag":0,"gold":100,"type":0}})", token));
    ASSERT_TRUE(PopupManager::InviteButton(0)) << term;
    CallPopup(PopupManager::InviteButton(0)->FindDescendant("Button"), "ButtonInvite");
    Step();
    ASSERT_TRUE(PopupManager::IsInvitePopupActive()) << term;
    CallPopup(PopupManager::Find(PopupManager::POPUP_INVITE), "ButtonGo");
    refused("confirm_opponent_finding_notify", answer, term);
  }

  LoadScene("PVPMain");
  Step();
  const Ref<Object> room = Scenes::FindByName("UI Root")->Find("Room");
  ASSERT_TRUE(room);
  room->SetActive(true);
  CallPopup(room, "OnClickBtnSwitch");
  room->FindDescendant("inputRoomName")->GetComponent<TextInput>()->SetText("Den");
  const std::pair<std::string_view, std::string_view> kJoins[] = {
      {R"({"status":3})", "room_missing"},
      {R"({"status":5})", "room_match_ended"},
  };
  for (const auto& [answer, term] : kJoins) {
    CallPopup(room, "OnClickBtnCreateOrJoin");
    refused("join_room", answer, term);
  }
}

// --- The tournament ---

constexpr char kStanding[] = R"({"info":{"ticket":%d,"win":3,"lose":2,"unlocked":false,"unlockBonusGem":200,
  "startTimeRemain":0,"endTimeRemain":7384,"refillRemain":0,
  "rewards":[{"win":1,"rewarded":true},{"win":3}]},
  "ticketSales":[{"ticket":1,"gem":20},{"ticket":5,"gem":90}],
  "configRewards":[{"win":1,"free":{"key":1,"value":500},"bonus":{"key":2,"value":20}},
                   {"win":3,"free":{"key":33,"value":1}},
                   {"win":5,"free":{"key":1,"value":900},"bonus":{"key":2,"value":50}}]})";

// The server's seconds to the end and to the next ticket are shown as they stand, however far ahead.
TEST_F(PvpScreensTest, TheTournamentsCountdownsShowTheServersSecondsHoweverFarAhead) {
  LoadScene("Home");
  StepSeconds(1.5f);
  PopupManager::ShowTournamentPopup();
  Step();
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_TOURNAMENT);
  const std::vector<int64_t> cases = {7384, int64_t{30000} * 86400, int64_t{50000} * 86400, int64_t{1} << 32,
                                      INT64_C(9'000'000'000'000'000'000)};
  for (const int64_t seconds : cases) {
    const std::string json = fmt::format(
        R"({{"info":{{"ticket":1,"startTimeRemain":0,"endTimeRemain":{0},"refillRemain":{0}}}}})", seconds);
    Receive("mega_tournament_info", json);
    Step();
    const std::string shown = CountdownLabel::HoursText(TimeSpan::FromSeconds(static_cast<double>(seconds)));
    EXPECT_NE(Text(popup, "lTime").find(shown), std::string::npos) << seconds << " " << Text(popup, "lTime");
    EXPECT_NE(Text(popup, "lTimeGainTicket").find(shown), std::string::npos)
        << seconds << " " << Text(popup, "lTimeGainTicket");
  }
}

// Each second the tournament's clocks, its end or opening and the next ticket, and the 2v2 season's, show the
// seconds left then, down to 0 at their end; the tournament's standing is asked again after it.
TEST_F(PvpScreensTest, TheLobbiesClocksShowTheSecondsLeftAtEachSecond) {
  const std::vector<LobbyClocks> screens = {
      Lobby(PopupManager::POPUP_TOURNAMENT,
            R"({"info":{"ticket":1,"startTimeRemain":0,"endTimeRemain":3,"refillRemain":3}})"),
      Lobby(PopupManager::POPUP_TOURNAMENT,
            R"({"info":{"ticket":1,"startTimeRemain":3,"endTimeRemain":9,"refillRemain":3}})"),
      Lobby(PopupManager::POPUP_PVP_2V2, R"({"info":{"state":1,"startTimeRemain":0,"endTimeRemain":3}})"),
  };
  OpenHome();
  for (const LobbyClocks& screen : screens) {
    SCOPED_TRACE(screen.answer);
    const Ref<Object> popup = ShowLobby(screen);
    const int asked = Sent(screen.event);
    for (int64_t left = 3; left >= 0; --left) {
      const std::string shown = CountdownLabel::HoursText(TimeSpan::FromSeconds(static_cast<double>(left)));
      for (const std::string_view label : screen.labels)
        EXPECT_NE(Text(popup, label).find(shown), std::string::npos) << label << " " << left << " s left";
      StepSeconds(1);
    }
    for (const std::string_view label : screen.labels)
      EXPECT_NE(Text(popup, label).find(CountdownLabel::HoursText(TimeSpan::FromSeconds(0))),
                std::string::npos)
          << label << " past the end";
    StepSeconds(1.5f);
    EXPECT_GT(Sent(screen.event), asked);
    screen.hide();
    StepSeconds(1);
  }
}

// So are the 2v2 season's seconds to its end or to the next one, in the 2v2 lobby.
TEST_F(PvpScreensTest, TheTwoVsTwoSeasonsCountdownShowsTheServersSecondsHoweverFarAhead) {
  LoadScene("Home");
  StepSeconds(1.5f);
  PopupManager::ShowPVP2V2Popup();
  Step();
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_PVP_2V2);
  const std::vector<std::tuple<int, int64_t>> cases = {
      {PvP2vs2TournamentInfo::START, 7384},
      {PvP2vs2TournamentInfo::START, int64_t{30000} * 86400},
      {PvP2vs2TournamentInfo::END, int64_t{1} << 32},
      {PvP2vs2TournamentInfo::START, INT64_C(9'000'000'000'000'000'000)},
  };
  for (const auto& [state, seconds] : cases) {
    Receive("coop_pvp_tournament_info",
            fmt::format(R"({{"info":{{"state":{},"startTimeRemain":{},"endTimeRemain":{}}}}})", state,
                        state == PvP2vs2TournamentInfo::END ? seconds : 0, seconds));
    Step();
    const std::string shown = CountdownLabel::HoursText(TimeSpan::FromSeconds(static_cast<double>(seconds)));
    EXPECT_NE(Text(popup, "lTime").find(shown), std::string::npos) << seconds << " " << Text(popup, "lTime");
  }
  PopupManager::HidePVP2V2Popup();
}

// A 2v2 season that the server told of an hour ago, the game in the background since, ends an hour sooner in
// the lobby and the chests' popup that open now: they showed the answer's seconds as if it had just come.
TEST_F(PvpScreensTest, TheTwoVsTwoSeasonsTimeCountsOnFromItsAnswer) {
  LoadScene("Home");
  StepSeconds(1.5f);
  Receive("coop_pvp_tournament_info", R"({"info":{"state":1,"startTimeRemain":0,"endTimeRemain":93600}})");
  Countdown::Skip(3600);
  PopupManager::ShowPVP2V2Popup();
  Step();
  const std::string lobby = Text(PopupManager::Find(PopupManager::POPUP_PVP_2V2), "lTime");
  EXPECT_NE(lobby.find(CountdownLabel::HoursText(TimeSpan::FromSeconds(90000))), std::string::npos) << lobby;
  PopupManager::ShowRankRewardPopup2v2();
  Step();
  const std::string chests = Text(PopupManager::Find(PopupManager::POPUP_RANK_REWARD_2V2), "lTimeValue");
  EXPECT_NE(chests.find("1 day 1 hour"), std::string::npos) << chests;
  PopupManager::HideRankRewardPopup2v2();
  PopupManager::HidePVP2V2Popup();
}

// A duel season that the server told of an hour ago ends an hour sooner on the duel screen and in its rank
// rewards that open now, as the 2v2's does: both showed the answer's seconds as if it had just come.
TEST_F(PvpScreensTest, TheDuelSeasonsTimeCountsOnFromItsAnswer) {
  LoadScene("Home");
  StepSeconds(1.5f);
  Receive("client_config", R"({"status":0,"pvpSessionEndTime":95400})");
  Countdown::Skip(3600);
  LoadScene("PVPMain");
  Step();
  const std::string duel = StripMarkup(Text(Scenes::FindByName("Main"), "lSeasonEnd"));
  EXPECT_NE(duel.find("1 day 1 hour"), std::string::npos) << duel;
  PopupManager::ShowRankRewardPopup();
  Step();
  const std::string rewards =
      StripMarkup(Text(PopupManager::Find(PopupManager::POPUP_RANK_REWARD), "lTimeValue"));
  EXPECT_NE(rewards.find("1 day 1 hour"), std::string::npos) << rewards;
  PopupManager::HideRankRewardPopup();
}

// The lobbies' countdowns go on from the server's seconds when the device's clock is set forward or back: the
// season, the tournament and its next ticket neither end nor lengthen with it.
TEST_F(PvpScreensTest, TheLobbiesCountdownsIgnoreTheDevicesClock) {
  const std::vector<LobbyClocks> screens = {
      Lobby(PopupManager::POPUP_TOURNAMENT,
            R"({"info":{"ticket":1,"startTimeRemain":0,"endTimeRemain":7384,"refillRemain":7384}})"),
      Lobby(PopupManager::POPUP_PVP_2V2, R"({"info":{"state":1,"startTimeRemain":0,"endTimeRemain":7384}})"),
  };
  OpenHome();
  for (const LobbyClocks& screen : screens) {
    for (const double hours : {2.0, -2.0}) {
      const Ref<Object> popup = ShowLobby(screen);
      Calendar::Move(TimeSpan::FromHours(hours));
      StepSeconds(2.5f);
      for (const std::string_view label : screen.labels) {
        const std::string shown = Text(popup, label);
        const auto shows = [&shown](int seconds) {
          return shown.find(CountdownLabel::Text(TimeSpan::FromSeconds(seconds))) != std::string::npos;
        };
        const bool counted = shows(7383) || shows(7382);
        EXPECT_TRUE(counted) << screen.event << " " << label << " " << hours << ": " << shown;
      }
      screen.hide();
      Step();
    }
  }
}

// A tournament that opens while its lobby shows the time until then lets Start go on once that time is past,
// and the lobby asks for its standing again: Start read the answer's seconds as if it had just come, and said
// that the tournament had not begun for as long as the lobby stayed open.
TEST_F(PvpScreensTest, ATournamentThatOpensWhileItsLobbyShowsLetsStartGoOn) {
  LoadScene("Home");
  StepSeconds(1.5f);
  PopupManager::ShowTournamentPopup();
  Step();
  Receive("mega_tournament_info", R"({"info":{"ticket":0,"startTimeRemain":3,"endTimeRemain":7384}})");
  Step();
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_TOURNAMENT);
  CallPopup(popup, "bStart");
  Step();
  EXPECT_FALSE(PopupManager::IsBuyTicketPopupActive());
  Countdown::Skip(5);
  StepSeconds(4.5f);
  EXPECT_EQ(Sent("mega_tournament_info"), 2);
  CallPopup(popup, "bStart");
  Step();
  EXPECT_TRUE(PopupManager::IsBuyTicketPopupActive()) << support::ToastsOnScreen();
  PopupManager::HideBuyTicketPopup();
  PopupManager::HideTournamentPopup();
}

TEST_F(PvpScreensTest, TheTournamentTrackShowsEachStepsStateAndClaimsOnce) {
  LoadScene("Home");
  StepSeconds(1.5f);
  PopupManager::ShowTournamentPopup();
  Step();
  ASSERT_EQ(Sent("mega_tournament_info"), 1);
  char json[1024];
  std::snprintf(json, sizeof json, kStanding, 0);
  Receive("mega_tournament_info", json);
  Step();
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_TOURNAMENT);
  EXPECT_NE(Text(popup, "lTime").find("02:03:04"), std::string::npos);
  const auto step = [&](int index) {
    return popup->FindDescendant("Track")->FindDescendant("Content")->Child(index);
  };
  // Claimed, reached and not yet reached; the bonus side is locked.
  EXPECT_TRUE(Shows(step(0), "gConfirmBottom"));
  EXPECT_TRUE(Shows(step(0), "gLockTop"));
  EXPECT_FALSE(Shows(step(1), "gFadeBottom"));
  EXPECT_FALSE(Shows(step(1), "buttonTop"));
  EXPECT_EQ(Text(step(1), "lRewardBottom"), "");
  EXPECT_TRUE(Shows(step(2), "gFadeBottom"));
  sent.clear();
  CallPopup(step(2), "ButtonBottom");
  CallPopup(step(0), "ButtonTop");
  CallPopup(step(0), "ButtonBottom");
  EXPECT_TRUE(sent.empty());
  CallPopup(step(1), "ButtonBottom");
  ASSERT_EQ(Sent("mega_tournament_claim"), 1);
  EXPECT_EQ(sent.back().fields["key"], Value(3));
  Receive("mega_tournament_claim", R"({"key":3,"bonus":false})");
  Step();
  EXPECT_TRUE(Shows(step(1), "gConfirmBottom"));

  // Without tickets Start offers them; the count is the cached one, whatever the popup last heard.
  CallPopup(popup, "bStart");
  Step();
  EXPECT_TRUE(PopupManager::IsBuyTicketPopupActive());
  const Ref<Object> tickets = PopupManager::Find(PopupManager::POPUP_BUY_TICKET);
  EXPECT_EQ(Text(tickets, "lBuy5TicketValue"), "90");
  CachePvp::SetGem(100, Why_SourceSink::Test, Where_SourceSink::Test);
  CallPopup(tickets, "PressButtonBuy5Ticket");
  ASSERT_EQ(Sent("mega_tournament_buy_ticket"), 1);
  EXPECT_EQ(sent.back().fields["ticket"], Value(5));
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

TEST_F(PvpScreensTest, TheSeasonThatIsOverPaysThroughTheClaimPopupInThePvpScene) {
  LoadScene("PVPMain");
  StepSeconds(1);
  EXPECT_EQ(Sent("scene_loaded"), 1);
  Receive("pvp_session_rewarded_info", R"({"status":1,"gold":5000})");
  Step();
  EXPECT_FALSE(PopupManager::IsClaimPopupActive());
  Receive("pvp_session_rewarded_info", R"({"gold":0,"gem":0,"card":0})");
  Step();
  EXPECT_TRUE(PopupManager::IsClaimPopupActive());
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

TEST_F(PvpScreensTest, TheTwoVsTwoLiveScoreShowsBothTeamsAndTheirEnd) {
  LoadScene("Lounge");
  Online::Picks().LoadLiveScore = 2;
  PopupManager::ShowLiveScorePopup();
  Step();
  ASSERT_EQ(Sent("live_score_join"), 1);
  EXPECT_EQ(sent.back().fields["type"], Value(2));
  // The rooms of another kind do not fill it.
  Receive("live_score_join", R"({"type":2,"rooms":[{"roomId":"x"}]})");
  Receive("live_score_join", R"({"type":2,"roomDatas":[{"id":"t1","state":2,"remainTime":61,"teams":[
    {"score":300,"members":[{"player":{"code":"1","name":"","data":"not a profile"}},{"player":{"code":"2"}}]},
    {"score":200,"members":[{"state":4,"player":{"code":"3","name":"Cy"}}]}]}]})");
  Step(2);
  const Ref<Object> row = LiveRow(0);
  EXPECT_TRUE(Shows(row, "pvp2v2"));
  EXPECT_FALSE(Shows(row, "pvp1v1"));
  EXPECT_EQ(Text(row, "lTimeRemaining2v2"), "01:01");
  EXPECT_EQ(row->FindDescendant("sHealthBarTeam1")->GetComponent<Widget>()->Width(), 296 + 31);
  const Ref<Object> first = row->FindDescendant("Slot1");
  EXPECT_EQ(Text(first, "Name"), Localize("id_key") + ": 1");
  EXPECT_EQ(first->FindDescendant("Ship")->GetComponent<Image>()->Sprite(), "aircraft1_e1_idle_0");
  EXPECT_TRUE(Shows(row->FindDescendant("Slot3"), "Quit"));

  Receive("live_score", R"({"type":2,"roomData":{"id":"t1","state":3,"teams":[{"score":300,"result":-1},
    {"score":500,"result":1}]}})");
  EXPECT_EQ(Text(row, "lTimeRemaining2v2"), Localize("live_end"));
  EXPECT_TRUE(Shows(row, "gWinTeam2"));
  EXPECT_FALSE(Shows(row, "gWinTeam1"));
  EXPECT_FALSE(Shows(row, "gDraw2v2"));
  EXPECT_EQ(Text(row, "lScoreTeam2"), "500");
}

// A row that showed a full room and is refilled with a room of three shows nobody in the empty slot: not the
// flag or the ship of the pilot who sat there before.
TEST_F(PvpScreensTest, ARefilledTwoVsTwoRowKeepsNoPilotInAnEmptySlot) {
  LoadScene("Lounge");
  Online::Picks().LoadLiveScore = 2;
  PopupManager::ShowLiveScorePopup();
  Step();
  const auto list = PopupManager::Find(PopupManager::POPUP_LIVE_SCORE)
                        ->FindDescendant("roomList")
                        ->GetComponent<InfiniteListPopupLiveScore>();
  Receive("live_score_join", R"({"type":2,"roomDatas":[{"id":"t1","state":1,"remainTime":61,"teams":[
    {"score":1,"members":[{"player":{"code":"1"}},{"player":{"code":"2"}}]},
    {"score":2,"members":[{"player":{"code":"3"}},{"player":{"code":"4","name":"Di","country":"ES","vip":99999,
      "data":"{\"selectedShip\":2}"}}]}]}]})");
  Step(2);
  const Ref<Object> slot = LiveRow(0)->FindDescendant("Slot4");
  ASSERT_TRUE(slot->FindDescendant("Flag")->IsActiveInScene());
  ASSERT_EQ(slot->FindDescendant("Flag")->GetComponent<Image>()->Sprite(), "es");

  CallPopup(list->object, "ButtonRefresh");
  Receive("live_score_join", R"({"type":2,"roomDatas":[{"id":"t2","state":1,"remainTime":61,"teams":[
    {"score":1,"members":[{"player":{"code":"5"}},{"player":{"code":"6"}}]},
    {"score":2,"members":[{"player":{"code":"7"}}]}]}]})");
  Step(2);
  ASSERT_EQ(LiveRow(0)->FindDescendant("Slot4"), slot);
  EXPECT_EQ(Text(slot, "Name"), "");
  for (const char* part : {"Flag", "Vip", "Ship"})
    EXPECT_FALSE(slot->FindDescendant(part)->IsActiveSelf()) << part;
  for (const char* part : {"Flag", "Ship"})
    EXPECT_TRUE(LiveRow(0)->FindDescendant("Slot3")->FindDescendant(part)->IsActiveSelf()) << part;
  CallPopup(LiveRow(0), "showInfoP2Team2");
  EXPECT_EQ(Sent("player_info"), 0);
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

TEST_F(PvpScreensTest, TheLeagueNoticeSaysUpOrDownAndADrawKeepsItsLastWords) {
  LoadScene("Lounge");
  Online::Edit().account.league = Pvp::PlayerLevel{.code = "SILVER", .name = "II"};
  Online::Edit().match.MyResult = std::make_shared<PlayerResult>(PlayerResult{.result = PlayerResult::LOSE});
  PopupManager::ShowCongratulation();
  Step();
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_CONGRATULATION);
  EXPECT_EQ(Text(popup, "Title"), Localize("title_pvp_rank_down"));
  EXPECT_EQ(popup->FindDescendant("sRank")->GetComponent<Image>()->Sprite(), "PVP_rank_2");
  PopupManager::HideCongratulation();
  Online::Edit().account.league = Pvp::PlayerLevel{.code = "NEWCOMER", .name = "I"};
  Online::Edit().match.MyResult->result = PlayerResult::DRAWN;
  PopupManager::ShowCongratulation();
  Step();
  EXPECT_EQ(Text(popup, "Title"), Localize("title_pvp_rank_down"));
  EXPECT_EQ(popup->FindDescendant("sRank")->GetComponent<Image>()->Sprite(), "PVP_rank_0");
}

}  // namespace
}  // namespace korvane
