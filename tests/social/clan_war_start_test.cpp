// The clan war's start popup: one start for each answer, the runs' items paid once, and runes that the
// state does not list; the run result's report of a won level and its refusals; the day view's clock.
#include <gmock/gmock.h>

#include "app/loading_scene_manager.h"
#include "app/popups/popup_manager.h"
#include "app/widgets/notification_text.h"
#include "core/save/cache_game.h"
#include "engine/base/log.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/text/localization.h"
#include "engine/time/countdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/screen_reader.h"
#include "online/cache_pvp.h"
#include "online/protocol/clan_war_messages.h"
#include "online/session/net_manager.h"
#include "online/session/purchases.h"
#include "online/state/online_state.h"
#include "social/clan_war/clan_war_clan_card.h"
#include "social/clan_war/content_war.h"
#include "social/clan_war/day_view.h"
#include "social/clan_war/popup_clan_war_result.h"
#include "social/clan_war/popup_log_clan_war.h"
#include "social/clan_war/popup_select_level_clan_war.h"
#include "tests/support/engine_test.h"
#include "tests/support/purchase_answers.h"
#include "tests/support/toasts.h"

namespace korvane {
namespace {

class ClanWarStartTest : public support::EngineTest {
 protected:
  ClanWarStartTest() {
    LoadScene("Lounge");
    NetManager::Instance().onRequest = [this](const CSMessage& request) {
      sent.push_back(request.event);
      purchases.Note(request);
    };
    NetManager::Instance().UseTestPeer();
    Online::Edit().account.isConnectServer = true;
  }

  void Receive(std::string_view event, std::string_view json) {
    NetManager::Receive(event, purchases.Answer(event, ParseJson(json).value()));
  }

  Ref<PopupSelectLevel> Open() {
    const Ref<Object> popup = PopupManager::Show(PopupManager::POPUP_SELECT_LEVEL_CLAN_WAR);
    if (!popup) ADD_FAILURE() << "no popup";
    Step();
    return popup->GetComponent<PopupSelectLevel>();
  }

  // What the toasts showed, once they are up.
  std::string Toasts() {
    StepSeconds(0.3f);
    const std::string texts = support::ToastsOnScreen();
    StepSeconds(2);
    return texts;
  }

  static Ref<Object> RuneButton(const Ref<PopupSelectLevel>& popup, int slot) {
    return popup->object->FindDescendant("Runes")->Children().at(slot);
  }

  std::vector<std::string> sent;
  support::PurchaseAnswers purchases;
};

constexpr std::string_view kWarDay =
    R"({"info": {"phase": 2, "round": 1, "bosses": [3, 1, 2], "airCraftUsed": [],
        "runes": [{"name": "might", "amount": 1}, {"name": "dimension", "amount": 0}, {"name": "eternal", "amount": 2}],
        "runeConfigs": [{"name": "eternal", "value": 2}]}})";

TEST_F(ClanWarStartTest, ATapStartsOnceUntilTheAnswerAndARefusalLetsTheMemberRetry) {
  const auto starts = [this] { return std::ranges::count(sent, "clan_war_start_kill_boss"); };
  Receive("clan_war_info", kWarDay);
  const Ref<PopupSelectLevel> popup = Open();
  popup->ButtonStart();
  popup->ButtonStart();
  EXPECT_EQ(starts(), 1);
  // A ship that has fought this round's boss, as another device flew it: the words fit the war as well as
  // the boss assault that shares them.
  Receive("clan_war_start_kill_boss", R"({"status": 8})");
  EXPECT_EQ(Toasts(), "Nothing more to fight until the next round.");
  popup->ButtonStart();
  EXPECT_EQ(starts(), 2);
  // Not even a fresh opening starts again while the answer may come; once the wait is over, it may.
  PopupManager::HideSelectLevelClanWarPopup();
  Open()->ButtonStart();
  EXPECT_EQ(starts(), 2);
  StepSeconds(Online::kAnswerSeconds);
  EXPECT_EQ(Toasts(), Localize("msg_server_not_answering"));
  popup->ButtonStart();
  EXPECT_EQ(starts(), 3);
}

// Offline, a start says so and sends nothing; a refusal without a term of its own gives the server's words.
TEST_F(ClanWarStartTest, AStartSaysWhyItDidNotGo) {
  Receive("clan_war_info", kWarDay);
  const Ref<PopupSelectLevel> popup = Open();
  Online::Edit().account.isConnectServer = false;
  popup->ButtonStart();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Toasts(), Localize("notifi_pvp_disconnect_server"));
  Online::Edit().account.isConnectServer = true;
  popup->ButtonStart();
  Receive("clan_war_start_kill_boss", R"({"status": 11, "message": "Odd"})");
  EXPECT_EQ(Toasts(), "Odd");
  PopupManager::HideSelectLevelClanWarPopup();
  Receive("clan_war_info", R"({"info": {"phase": 1, "round": 1, "airCraftUsed": []}})");
  const Ref<PopupSelectLevel> collection = Open();
  collection->ButtonStart();
  Receive("clan_war_start_collection_level", R"({"status": 9})");
  EXPECT_EQ(Toasts(), Localize("msg_error_aircraft_used"));
  EXPECT_FALSE(LoadingSceneManager::Instance()->loadingOpened);
}

// Each rune's note, with the value that the server gives it, fits under the buttons and reads right in
// either language.
TEST_F(ClanWarStartTest, EveryRunesNoteFitsInEnglishAndSpanish) {
  Receive("clan_war_info",
          R"({"info": {"phase": 2, "round": 1, "bosses": [1, 2, 3], "airCraftUsed": [],
              "runes": [{"name": "might", "amount": 1}, {"name": "dimension", "amount": 1},
                        {"name": "reality", "amount": 1}, {"name": "intelligent", "amount": 1},
                        {"name": "eternal", "amount": 1}, {"name": "spirit", "amount": 1}],
              "runeConfigs": [{"name": "might", "value": 10}, {"name": "dimension", "value": 10},
                              {"name": "reality", "value": 1}, {"name": "intelligent", "value": 10},
                              {"name": "eternal", "value": 1}, {"name": "spirit", "value": 1}]}})");
  for (const char* language : {"English", "Spanish"}) {
    Localization::SetLanguage(language);
    PopupManager::HideSelectLevelClanWarPopup();
    const Ref<PopupSelectLevel> popup = Open();
    StepSeconds(0.5f);
    const Ref<Label> note = popup->object->FindDescendant("labelNotifiClickItem")->GetComponent<Label>();
    for (void (PopupSelectLevel::*tap)() :
         {&PopupSelectLevel::Button_Rune1, &PopupSelectLevel::Button_Rune2, &PopupSelectLevel::Button_Rune3,
          &PopupSelectLevel::Button_Rune4, &PopupSelectLevel::Button_Rune5,
          &PopupSelectLevel::Button_Rune6}) {
      (*popup.*tap)();
      Step();
      EXPECT_THAT(note->Text(), testing::HasSubstr("+1")) << language;
      EXPECT_EQ(ScreenReader::AuditLayout(), std::vector<std::string>()) << language << ": " << note->Text();
      EXPECT_EQ(ScreenReader::AuditWording(), std::vector<std::string>()) << language << ": " << note->Text();
    }
  }
  Localization::SetLanguage("English");
}

TEST_F(ClanWarStartTest, RuneSlotsThatTheStateDoesNotFillOfferNothing) {
  Receive("clan_war_info", kWarDay);
  const Ref<PopupSelectLevel> popup = Open();
  for (const int slot : {3, 4, 5}) {
    const Ref<Object> button = RuneButton(popup, slot);
    EXPECT_EQ(button->GetComponent<Image>()->Sprite(), "Btn_powerup_Use_0") << slot;
    EXPECT_FALSE(button->FindDescendant("Icon")->IsActiveInScene()) << slot;
  }
  popup->Button_Rune5();
  popup->Button_Rune3();
  EXPECT_EQ(RuneButton(popup, 2)->GetComponent<Image>()->Sprite(), "Btn_powerup_Used");
  popup->ButtonStart();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(Online::Picks().runeClanWarUse, "eternal");
}

TEST_F(ClanWarStartTest, AnAcceptedStartPaysTheCarriedItemsOnceAndARefusedOneNothing) {
  CacheGame::SetTotalItemPowerUp(2);
  CacheGame::SetNumItemPowerUpUse(1);
  CacheGame::SetTotalItemLife(0);
  CacheGame::SetNumLifeUpUse(1);
  Receive("clan_war_info", kWarDay);
  const Ref<PopupSelectLevel> popup = Open();
  // A life out of stock is no longer carried, though the war day shows no item buttons.
  EXPECT_EQ(CacheGame::numLifeUpUse(), 0);
  popup->ButtonStart();
  Receive("clan_war_start_kill_boss", R"({"status": 9})");
  EXPECT_EQ(CacheGame::GetTotalItemPowerUp(), 2);
  // A start that the game did not send pays and enters nothing.
  Receive("clan_war_start_kill_boss", R"({"startTime": 4})");
  EXPECT_FALSE(LoadingSceneManager::Instance()->loadingOpened);
  EXPECT_EQ(CacheGame::GetTotalItemPowerUp(), 2);
  popup->ButtonStart();
  Receive("clan_war_start_kill_boss", R"({"startTime": 5})");
  EXPECT_TRUE(LoadingSceneManager::Instance()->loadingOpened);
  EXPECT_EQ(CacheGame::GetTotalItemPowerUp(), 1);
}

TEST_F(ClanWarStartTest, AWonLevelIsReportedOnceAndOnlyByAScreenThatOpenedOnACollectionDay) {
  const auto completions = [this] { return std::ranges::count(sent, "clan_war_level_complete"); };
  Online::Picks().winCollection = true;
  Online::Picks().levelChoose = 1;
  Receive("clan_war_info", R"({"info": {"phase": 1, "round": 1, "levelCompleted": []}})");
  LoadScene("ClanWarEndGame");
  Step(2);
  EXPECT_EQ(completions(), 1);
  Receive("clan_war_info", R"({"info": {"phase": 1, "round": 2, "levelCompleted": [1]}})");
  Step();
  EXPECT_EQ(completions(), 1);
  // A won boss round whose fresh state reads a new week's collection day reports no level.
  Receive("clan_war_info", R"({"info": {"phase": 2, "round": 3, "bosses": [1, 2, 3]}})");
  LoadScene("ClanWarEndGame");
  Step(2);
  Receive("clan_war_info", R"({"info": {"phase": 1, "round": 1}})");
  Step();
  EXPECT_EQ(completions(), 1);
}

// A level won while the connection is down as its result opens is reported as the connection comes back, at
// the login's sending again of what waits, under one id, which the server counts once; its answer pays once.
TEST_F(ClanWarStartTest, AWonLevelWhoseResultOpenedOfflineIsReportedAtTheNextLogin) {
  const auto completions = [this] { return std::ranges::count(sent, "clan_war_level_complete"); };
  Online::Picks().winCollection = true;
  Online::Picks().levelChoose = 1;
  Receive("clan_war_info", R"({"info": {"phase": 1, "round": 1, "levelCompleted": [],
      "collectionDayRewards": [{"gold": 500, "medal": 2, "rune": "might", "runeAmount": 1}]}})");
  const int gold = CacheGame::GetTotalCoin();
  Online::Edit().account.isConnectServer = false;
  LoadScene("ClanWarEndGame");
  Step(2);
  EXPECT_EQ(completions(), 0);
  LoadScene("Home");
  Online::Edit().account.isConnectServer = true;
  NetManager::Instance().SendPurchasesAgain();
  Step();
  ASSERT_EQ(completions(), 1);
  const std::string id = Purchases::NewestId("clan_war_level_complete");
  EXPECT_FALSE(id.empty());
  // The answer lost, the next login sends it again under the same id.
  NetManager::Instance().SendPurchasesAgain();
  Step();
  EXPECT_EQ(completions(), 2);
  EXPECT_EQ(Purchases::NewestId("clan_war_level_complete"), id);
  Receive("clan_war_level_complete", R"({"gold": 500, "medal": 2, "rune": "might", "level": 1})");
  Receive("clan_war_level_complete", R"({"gold": 500, "medal": 2, "rune": "might", "level": 1})");
  Step();
  EXPECT_EQ(CacheGame::GetTotalCoin(), gold + 500);
  NetManager::Instance().SendPurchasesAgain();
  Step();
  EXPECT_EQ(completions(), 2);
}

// A boss run's result shows the round that the run fought, whose boss and hit points the fresh state holds
// still, also once that state has moved on to the next round; a run that names no round, from an older
// server, shows the state's.
TEST_F(ClanWarStartTest, ABossRunsResultShowsTheRoundThatItFought) {
  for (const auto& [named, shown] : {std::pair{2, 2}, {0, 3}}) {
    SCOPED_TRACE(named);
    Receive("clan_war_info", R"({"info": {"seasonId": 3, "weekId": 4, "phase": 2, "round": 2,
        "bosses": [1, 2, 3], "listBossHps": [100, 200, 300], "listBossDamage": [10, 20, 30]}})");
    auto run = std::make_shared<SCClanWarStartKillBoss>();
    run->seasonId = named != 0 ? 3 : 0;
    run->weekId = named != 0 ? 4 : 0;
    run->round = named;
    Online::Edit().clanWar.bossRun = run;
    LoadScene("ClanWarEndGame");
    Step(2);
    Receive("clan_war_info", R"({"info": {"seasonId": 3, "weekId": 4, "phase": 2, "round": 3,
        "bosses": [1, 2, 3], "listBossHps": [100, 200, 300], "listBossDamage": [10, 20, 30]}})");
    Step();
    EXPECT_EQ(Scenes::FindByName("lLevelDetail")->GetComponent<Label>()->PlainText(),
              fmt::format("{} {}", Localize("title_round"), shown));
    const Ref<Object> bosses = Scenes::FindByName("gWarDay")->FindDescendant("Bosses");
    EXPECT_TRUE(bosses->Children().at(shown - 1)->IsActiveSelf());
    EXPECT_EQ(Scenes::FindByName("gWarDay")->FindDescendant("lValue")->GetComponent<Label>()->PlainText(),
              shown == 2 ? "180/200" : "270/300");
  }
}

// A refusal that has no term of its own says why in the server's words; the level's reward is not paid.
TEST_F(ClanWarStartTest, ARefusedCompletionWithoutATermShowsTheServersMessage) {
  Online::Picks().winCollection = true;
  Online::Picks().levelChoose = 1;
  const int gold = CacheGame::GetTotalCoin();
  const struct {
    int status;
    std::string toast;
  } refusals[] = {{1, "That level was not started."},
                  {12, "That level was not started."},
                  {5, Localize("msg_error_phase_end")}};
  for (const auto& [status, toast] : refusals) {
    SCOPED_TRACE(status);
    Receive("clan_war_info", R"({"info": {"phase": 1, "round": 1, "levelCompleted": []}})");
    LoadScene("ClanWarEndGame");
    Step(2);
    Receive("clan_war_level_complete",
            fmt::format(R"({{"status": {}, "message": "That level was not started."}})", status));
    EXPECT_EQ(Toasts(), toast);
  }
  EXPECT_EQ(CacheGame::GetTotalCoin(), gold);
}

// The week's reward shows as claimed only once the server has paid it; offline or refused, it stays to claim.
// Its popup opens on the home screen.
TEST_F(ClanWarStartTest, AWeekRewardIsClaimedOnlyByTheServersAnswer) {
  LoadScene("Home");
  StepSeconds(1);
  Receive("my_clan", R"({"info": {"id": 7, "name": "Us"},
      "rankBattleReward": {"gold": 15000, "medal": 60, "gem": 30}})");
  const Ref<Object> popup = PopupManager::Show(PopupManager::POPUP_RESULT_WEEK_CLAN_WAR);
  ASSERT_TRUE(popup);
  Step();
  const auto result = popup->GetComponent<PopupClanWarResult>();
  const Ref<Object> claim = popup->FindDescendant("buttonClaim");
  const auto claims = [this] { return std::ranges::count(sent, "clan_war_claim_week_reward"); };

  Online::Edit().account.isConnectServer = false;
  result->Claim();
  EXPECT_EQ(Toasts(), Localize("notifi_pvp_disconnect_server"));
  EXPECT_EQ(claims(), 0);
  EXPECT_TRUE(claim->IsActiveSelf());

  Online::Edit().account.isConnectServer = true;
  result->Claim();
  result->Claim();
  EXPECT_EQ(claims(), 1);
  Receive("clan_war_claim_week_reward", R"({"status": 2, "message": "Claimed already."})");
  EXPECT_EQ(Toasts(), "Claimed already.");
  EXPECT_TRUE(claim->IsActiveSelf());
  EXPECT_FALSE(PopupManager::IsClaimPopupActive());

  // The answer pays what it names, and the claim popup shows it.
  const int gold = CacheGame::GetTotalCoin();
  result->Claim();
  Receive("clan_war_claim_week_reward", R"({"rankBattleReward": {"gold": 15000, "medal": 60, "gem": 30}})");
  Step(2);
  EXPECT_EQ(CacheGame::GetTotalCoin(), gold + 15000);
  EXPECT_TRUE(PopupManager::IsClaimPopupActive());
  EXPECT_FALSE(PopupManager::IsResultWeekPopupActive());
}

// A week's claim sent again after the login, whose first answer was lost, pays as it comes; it names its
// week's fight, so that it marks nothing of a newer week's result on screen, which stays to claim. The
// answer to the claim of the week shown, or an older server's, which names none, closes it.
TEST_F(ClanWarStartTest, AWeekClaimOfAnotherWeekLeavesTheResultShownToClaim) {
  LoadScene("Home");
  StepSeconds(1);
  CachePvp::SetCode("100001");
  Receive("my_clan", R"({"info": {"id": 7, "name": "Us"}, "history": {"teamId": 12},
      "rankBattleReward": {"gold": 15000, "medal": 60, "gem": 30}})");
  const Ref<Object> popup = PopupManager::Show(PopupManager::POPUP_RESULT_WEEK_CLAN_WAR);
  ASSERT_TRUE(popup);
  Step();
  const Ref<Object> claim = popup->FindDescendant("buttonClaim");

  const Value told =
      Value::Map{{"event", "clan_war_claim_week_reward"}, {"fields", Value::Map{}}, {"purchaseId", "told-1"}};
  NetManager::Receive("claims_unsettled", Value::Map{{"claims", Value::List{told}}});
  Step();
  const int gold = CacheGame::GetTotalCoin();
  Receive("clan_war_claim_week_reward", R"({"rankBattleReward": {"gold": 9000, "medal": 0, "gem": 0},
      "teamId": 11, "purchaseId": "told-1"})");
  Step(2);
  EXPECT_EQ(CacheGame::GetTotalCoin(), gold + 9000);
  EXPECT_TRUE(PopupManager::IsResultWeekPopupActive());
  EXPECT_TRUE(claim->IsActiveSelf());

  for (const std::string_view week : {R"(, "teamId": 12)", ""}) {
    SCOPED_TRACE(week);
    const Ref<Object> shown = PopupManager::Show(PopupManager::POPUP_RESULT_WEEK_CLAN_WAR);
    Step();
    shown->GetComponent<PopupClanWarResult>()->Claim();
    Receive("clan_war_claim_week_reward",
            fmt::format(R"({{"rankBattleReward": {{"gold": 15000, "medal": 60, "gem": 30}}{}}})", week));
    Step(2);
    EXPECT_FALSE(PopupManager::IsResultWeekPopupActive());
    PopupManager::HideClaimPopup();
  }
}

// The server's gold for a won level is its number: the largest one fills the purse up, one below zero takes
// none.
TEST_F(ClanWarStartTest, AWonLevelsGoldNeitherWrapsThePurseRoundNorTakesFromIt) {
  Online::Picks().winCollection = true;
  Online::Picks().levelChoose = 1;
  Receive("clan_war_info", R"({"info": {"phase": 1, "round": 1, "levelCompleted": []}})");
  const struct {
    std::string_view gold;
    int purse;
  } answers[] = {{"50", 150}, {"-500", 100}, {"2147483647", 2147483647}};
  for (const auto& [gold, purse] : answers) {
    CacheGame::SetTotalCoin(100, Why_SourceSink::Test, Where_SourceSink::Test, false);
    LoadScene("ClanWarEndGame");
    Step(2);
    Receive("clan_war_level_complete", fmt::format(R"({{"gold": {}, "medal": 1}})", gold));
    // A repeated answer pays nothing more.
    Receive("clan_war_level_complete", fmt::format(R"({{"gold": {}, "medal": 1}})", gold));
    Step();
    EXPECT_EQ(CacheGame::GetTotalCoin(), purse) << gold;
  }
}

// The day's end counts down from the state's clock, and goes on under the log popup.
TEST_F(ClanWarStartTest, TheDayCountsDownToItsEndAlsoUnderTheLog) {
  Online::Picks().isWelcome = true;
  Receive("clan_war_info", R"({"info": {"phase": 2, "round": 1, "bosses": [1, 2, 3], "timeToEndRound": 3700,
                                        "listBossHps": [100, 100, 100]}})");
  const Ref<Object> view = Spawn("extends: clan_war/day_view", Scenes::FindByName("UI Root"));
  const auto endIn = [&view] { return view->FindDescendant("lEndIn")->GetComponent<Label>()->Text(); };
  Step();
  // Within a day the count goes by the second, and keeps the words around it.
  EXPECT_EQ(endIn(), "Ends in 01:01:40");
  view->GetComponent<DayCollection>()->ButtonShowLog();
  StepSeconds(60.5f);
  EXPECT_TRUE(PopupManager::IsLogClanWarPopupActive());
  // A minute on, give or take the step of its last second.
  EXPECT_THAT(endIn(), testing::AnyOf("Ends in 01:00:40", "Ends in 01:00:41"));
  // A boss without hit points shows an empty bar, whatever the damage.
  Receive("clan_war_get_live_info",
          R"({"totalBossHp": 0, "totalBossDamage": 5, "clanWarTeamInfos": [], "logs": []})");
  EXPECT_EQ(view->FindDescendant("sProgressBoss")->GetComponent<Image>()->FillAmount(), 0);
}

// The war day asks for its short log while it shows, the log popup for the full one while it is open, and
// the day asks again from the moment the log is closed, by its own button or by the back key.
TEST_F(ClanWarStartTest, TheDayAsksForItsLogAgainOnceTheLogPopupIsClosed) {
  Online::Picks().isWelcome = true;
  Receive("clan_war_info", R"({"info": {"phase": 2, "round": 1, "bosses": [1, 2, 3], "timeToEndRound": 3700,
                                        "listBossHps": [100, 100, 100]}})");
  const Ref<Object> view = Spawn("extends: clan_war/day_view", Scenes::FindByName("UI Root"));
  const auto asked = [this] { return std::ranges::count(sent, "clan_war_get_live_info"); };
  const std::function<void()> closings[] = {
      [] {
        PopupManager::Find(PopupManager::POPUP_LOG_CLAN_WAR)->GetComponent<PopupLogClanWar>()->ButtonBack();
      },
      [&view] { view->GetComponent<DayCollection>()->ButtonBack(); },
  };
  for (const auto& close : closings) {
    SCOPED_TRACE(&close - closings);
    Step();
    view->GetComponent<DayCollection>()->ButtonShowLog();
    Step();
    ASSERT_TRUE(PopupManager::IsLogClanWarPopupActive());
    close();
    sent.clear();
    Step(2);
    ASSERT_FALSE(PopupManager::IsLogClanWarPopupActive());
    EXPECT_EQ(asked(), 1);
    StepSeconds(5.1f);
    EXPECT_EQ(asked(), 2);
  }
}

// Each second the war's clocks show what is left then, as the waits beside them do (a round's start, the
// tab's next question): the day's end, the next war's start and the season's end, down to their last words.
TEST_F(ClanWarStartTest, TheWarsClocksShowTheSecondsLeftAtEachSecond) {
  Online::Picks().isWelcome = true;
  const Ref<Object> root = Scenes::FindByName("UI Root");
  const auto clock = [](int64_t left) { return fmt::format("00:00:{:02}", left); };
  const struct {
    std::string_view view;
    std::string_view state;
    std::string_view label;
    std::function<std::string(int64_t)> shown;
    std::string last;
  } cases[] = {
      {"clan_war/day_view",
       R"("phase": 1, "round": 1, "timeToEndRound": 3, "collectionDayRewards": [{}, {}, {}])", "lEndIn",
       [&](int64_t left) { return Localize("end_in", {{"time", clock(left)}}); },
       Localize("end_in", {{"time", "00:00:00"}})},
      {"clan_war/intro", R"("timeToNextWar": 3)", "lStartIn",
       [&](int64_t left) { return Localize("title_next_war_start", {{"value", clock(left)}}); },
       Localize("title_next_war_start", {{"value", "00:00:00"}})},
      {"clan_war/intro", R"("timeToEndSeason": 3)", "lEndIn",
       [&](int64_t left) { return Localize("end_in", {{"time", clock(left)}}); },
       Localize("title_season_has_ended")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    Receive("clan_war_info", fmt::format(R"({{"info": {{{}}}}})", c.state));
    const Ref<Object> view = Spawn(fmt::format("extends: {}", c.view), root);
    const auto text = [&] { return view->FindDescendant(c.label)->GetComponent<Label>()->Text(); };
    Step();
    for (int64_t left = 3; left >= 0; --left) {
      EXPECT_EQ(text(), c.shown(left)) << left << " s left";
      StepSeconds(1);
    }
    EXPECT_EQ(text(), c.last);
    view->Destroy();
    Step();
  }
}

// On a war day the next round's start counts down beside the day's end, which it is: it stood at the seconds
// that the round was opened with while the day's end went on.
TEST_F(ClanWarStartTest, TheNextRoundsStartCountsDownWithTheDaysEnd) {
  Online::Picks().isWelcome = true;
  Receive("clan_war_info", R"({"info": {"phase": 2, "round": 1, "bosses": [1, 2, 3], "timeToEndRound": 3,
                                        "listBossHps": [100, 100, 100]}})");
  const Ref<Object> view = Spawn("extends: clan_war/day_view", Scenes::FindByName("UI Root"));
  Step();
  view->GetComponentInChildren<WarRounds>()->ButtonRightLevelDetail();
  const auto text = [&](std::string_view label) {
    return view->FindDescendant(label)->GetComponent<Label>()->Text();
  };
  for (int64_t left = 3; left >= 0; --left) {
    const std::string clock = fmt::format("00:00:{:02}", left);
    EXPECT_EQ(text("lRoundStartValue"), clock) << left << " s left";
    EXPECT_EQ(text("lEndIn"), Localize("end_in", {{"time", clock}})) << left << " s left";
    StepSeconds(1);
  }
  EXPECT_EQ(text("lRoundStartValue"), "00:00:00");
  view->GetComponentInChildren<WarRounds>()->ButtonLeftLevelDetail();
  view->GetComponentInChildren<WarRounds>()->ButtonRightLevelDetail();
  EXPECT_EQ(text("lRoundStartValue"), "00:00:00");
}

// The live information names the week and round that it is of, which the day shown may no longer be: the
// boss bar and the log show only those of the round shown, and the clans' damages of every round go only into
// the state of their week. An older server's names none, and is shown.
TEST_F(ClanWarStartTest, LiveInformationOfAnotherRoundOrWeekLeavesTheDayShown) {
  Online::Picks().isWelcome = true;
  Receive("clan_war_info",
          R"({"info": {"seasonId": 3, "weekId": 4, "phase": 2, "round": 1, "bosses": [1, 2, 3],
      "timeToEndRound": 3700, "listBossHps": [100, 100, 100],
      "clanWarTeamInfos": [{"clanId": 7, "clanName": "A", "bossDamages": [10, 0, 0]}]}})");
  const Ref<Object> view = Spawn("extends: clan_war/day_view", Scenes::FindByName("UI Root"));
  Step();
  const auto bar = [&view] {
    return view->FindDescendant("lDamageBoss")->GetComponent<Label>()->PlainText();
  };
  const auto logShown = [&view] {
    return view->FindDescendant("gLog")->FindDescendant("Line1")->IsActiveSelf();
  };
  const struct {
    std::string_view ids;
    bool shown;
    int64_t damage;
  } cases[] = {
      {R"("seasonId": 3, "weekId": 4, "round": 2,)", false, 40},
      {R"("seasonId": 3, "weekId": 5, "round": 1,)", false, 10},
      {R"("seasonId": 3, "weekId": 4, "round": 1,)", true, 40},
      {"", true, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ids);
    Receive("clan_war_get_live_info", R"({"totalBossHp": 100, "totalBossDamage": 10, "logs": []})");
    const std::string before = bar();
    Receive("clan_war_get_live_info", fmt::format(R"({{{} "totalBossHp": 100, "totalBossDamage": 40,
                "clanWarTeamInfos": [{{"clanId": 7, "bossDamages": [40, 0, 0]}}],
                "logs": [{{"name": "Pilot", "clanId": 7, "damage": 30}}]}})",
                                                  c.ids));
    EXPECT_EQ(bar() != before, c.shown);
    EXPECT_EQ(logShown(), c.shown);
    EXPECT_EQ(CachedClanWarInfo()->clanWarTeamInfos.at(0).bossDamages.at(0), c.damage);
    CachedClanWarInfo()->clanWarTeamInfos.at(0).bossDamages.at(0) = 10;
  }
}

// A clan's card shows only the answer of the clan that its showing asked for: one asked before the view was
// left and shown again comes to a card that nobody asked for again, and leaves it closed.
TEST_F(ClanWarStartTest, AClanCardAskedBeforeItsViewWasLeftStaysClosed) {
  Online::Picks().isWelcome = true;
  Receive("clan_war_info",
          R"({"info": {"phase": 2, "round": 1, "bosses": [1, 2, 3], "listBossHps": [100, 100, 100],
      "clanWarTeamInfos": [{"clanId": 8, "clanName": "B"}, {"clanId": 9, "clanName": "C"}]}})");
  const Ref<Object> view = Spawn("extends: clan_war/day_view", Scenes::FindByName("UI Root"));
  Step();
  const Ref<ClanWarClanCard> card = view->GetComponent<ClanWarClanCard>();
  const auto answer = [this](int64_t clan) {
    Receive("clan_war_history_detail", fmt::format(R"({{"clanId": {}, "clanName": "C{}"}})", clan, clan));
    Step();
  };
  card->Ask({.clanId = 8});
  view->SetActive(false);
  Step();
  view->SetActive(true);
  Step();
  answer(8);
  EXPECT_FALSE(card->IsOpen());

  card->Ask({.clanId = 9});
  answer(9);
  EXPECT_TRUE(card->IsOpen());
}

// The server's round and boss are its numbers: the lowest ones count as before the first round, whose wait is
// the round's clock, and show no boss.
TEST_F(ClanWarStartTest, TheLowestRoundAndBossShowNoBossAndAWaitForTheFirstRound) {
  Online::Picks().isWelcome = true;
  Receive("clan_war_info", R"({"info": {"phase": 2, "round": -2147483648, "bosses": [-2147483648, 2, 3],
                                        "timeToEndRound": 60, "listBossHps": [100, 100, 100]}})");
  const Ref<Object> view = Spawn("extends: clan_war/day_view", Scenes::FindByName("UI Root"));
  Step();
  for (const Ref<Object>& boss : view->FindDescendant("gNextRound")->Find("Bosses")->Children())
    EXPECT_FALSE(boss->IsActiveSelf()) << boss->name;
  EXPECT_EQ(view->FindDescendant("lRoundStartValue")->GetComponent<Label>()->Text(), "00:01:00");
}

TEST_F(ClanWarStartTest, TheIntroSaysWhoMustRegisterAndOffersTheButtonToLeadersOnly) {
  const Ref<Object> intro = Spawn("extends: clan_war/intro", Scenes::FindByName("UI Root"));
  const struct {
    int role;
    std::string_view state;
    std::string_view term;
    bool join;
  } cases[] = {
      {CachePvp::CLAN_VICE_MASTER, R"("teamJoined": false, "timeToEndWar": 0, "timeToNextWar": 50)",
       "msg_you_must_register", true},
      {CachePvp::CLAN_MASTER, R"("teamJoined": true, "timeToNextWar": 50)", "msg_team_will_participate",
       false},
      {CachePvp::CLAN_MASTER, R"("teamJoined": false, "timeToEndWar": 900)", "msg_you_dont_participate",
       false},
      {CachePvp::CLAN_MEMBER, R"("teamJoined": false)", "msg_you_team_must_register", false},
      {CachePvp::CLAN_MEMBER, R"("teamJoined": true, "timeToNextWar": 0, "memberJoined": false)",
       "msg_you_dont_participate", false},
      {CachePvp::CLAN_MEMBER, R"("teamJoined": true, "timeToNextWar": 0, "memberJoined": true)",
       "msg_team_will_participate", false},
      // The war tab asks a pilot without a clan to join one, in the status's place.
      {CachePvp::HAS_NO_CLAN, R"("teamJoined": false, "timeToEndWar": 0)", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    Online::Edit().clan.TypeMemberClan = c.role;
    Receive("clan_war_info", fmt::format(R"({{"info": {{{}}}}})", c.state));
    EXPECT_EQ(intro->FindDescendant("lStatusClan")->GetComponent<Label>()->Text(),
              c.term.empty() ? "" : Localize(c.term));
    EXPECT_EQ(intro->FindDescendant("gJoin")->IsActiveInScene(), c.join);
  }
  // A season of 86,401 s reads one day, and a wait of 90,061 s to the next war 25:01:01, its hours not
  // wrapped at a day.
  Receive("clan_war_info", R"({"info": {"timeToEndSeason": 86401, "timeToNextWar": 90061}})");
  EXPECT_EQ(intro->FindDescendant("lEndIn")->GetComponent<Label>()->Text(),
            Localize("end_in", {{"time", "1 " + Localize("day")}}));
  EXPECT_EQ(intro->FindDescendant("lStartIn")->GetComponent<Label>()->Text(),
            Localize("title_next_war_start", {{"value", "25:01:01"}}));
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_LOADING;
}

// Each state of the war sets the season's end afresh: a last day's count left running would go on writing
// over a new season's days, or over the word that the season has ended.
TEST_F(ClanWarStartTest, TheSeasonsEndShowsTheLatestStateAndNoEarlierCount) {
  const Ref<Object> intro = Spawn("extends: clan_war/intro", Scenes::FindByName("UI Root"));
  const auto endIn = [&intro] { return intro->FindDescendant("lEndIn")->GetComponent<Label>()->Text(); };
  const struct {
    std::string_view state;
    std::string shown;
  } cases[] = {
      {R"("timeToEndSeason": 2592000)", Localize("end_in", {{"time", "30 " + Localize("days")}})},
      {R"("timeToEndSeason": 0)", Localize("title_season_has_ended")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    Receive("clan_war_info", R"({"info": {"timeToEndSeason": 100}})");
    StepSeconds(1.5f);
    Receive("clan_war_info", fmt::format(R"({{"info": {{{}}}}})", c.state));
    StepSeconds(2.5f);
    EXPECT_EQ(endIn(), c.shown);
  }
}

// The war tab asks for the state again once the wait that its labels count down is over, on their clock: time
// in the background, which no frame counts but the window loop tells, brings the war's start as soon as it
// shows it.
TEST_F(ClanWarStartTest, TheTabAsksForTheWarOnceItsStartComesAlsoAfterTimeInTheBackground) {
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_MEMBER;
  const Ref<Object> tab = Spawn("extends: clan_war/war_tab", Scenes::FindByName("UI Root"));
  Step();
  Receive("clan_war_info", R"({"info": {"teamJoined": true, "memberJoined": true, "timeToNextWar": 600}})");
  Step();
  const auto asked = [this] { return std::ranges::count(sent, "clan_war_info"); };
  const auto before = asked();
  Countdown::Skip(540);
  StepSeconds(58);
  EXPECT_EQ(asked(), before);
  // The label has counted the background, give or take the step of its last second.
  EXPECT_THAT(tab->FindDescendant("lStartIn")->GetComponent<Label>()->Text(),
              testing::AnyOf(Localize("title_next_war_start", {{"value", "00:00:02"}}),
                             Localize("title_next_war_start", {{"value", "00:00:03"}})));
  StepSeconds(4);
  EXPECT_EQ(asked(), before + 1);
  Online::Edit().clan.TypeMemberClan = CachePvp::CLAN_LOADING;
}

// The last popups that the war's back key closes tell the error log so, in the game's own words.
TEST_F(ClanWarStartTest, TheBackKeyTellsTheErrorLogOfTheLastPopupsThatItCloses) {
  Online::Picks().isWelcome = true;
  Receive("clan_war_info", kWarDay);
  const Ref<Object> root = Scenes::FindByName("UI Root");
  const struct {
    std::string_view tab;
    std::function<void(const Ref<Object>&)> press;
    std::string_view line;
    std::function<bool()> closed;
  } cases[] = {
      {"clan_war/war_tab",
       [this](const Ref<Object>&) {
         PopupManager::ShowRewardInfoClanWarPopup();
         Step();
         InputFeed::BackDown();
         Step();
         InputFeed::BackUp();
         Step();
       },
       "PopupManager.Instance.HideRewardInfoClanWarPopup();",
       [] { return !PopupManager::IsRewardInfoClanWarPopupActive(); }},
      {"clan_war/day_view",
       [](const Ref<Object>& tab) {
         tab->GetComponent<DayCollection>()->CloseWelcome();
         tab->GetComponent<DayCollection>()->ButtonBack();
       },
       "PopupManager.Instance.HideClanPopup();", [] { return !PopupManager::IsClanPopupActive(); }},
  };
  for (const auto& [tab, press, line, closed] : cases) {
    const Ref<Object> view = Spawn(fmt::format("extends: {}", tab), root);
    Step();
    std::vector<std::string> errors;
    Log::SetObserver([&](Log::Level level, std::string_view text) {
      if (level == Log::Level::Error) errors.emplace_back(text);
    });
    press(view);
    Log::SetObserver(nullptr);
    EXPECT_THAT(errors, testing::Contains(line)) << tab;
    EXPECT_TRUE(closed()) << tab;
    view->Destroy();
    Step();
  }
}

}  // namespace
// A round's row cuts the widest clan name short clear of the clan's damage beside it, up to the boss's hit
// points at their most that an operator sets, in either language: "99.999.999" ran into the ellipsis.
TEST_F(ClanWarStartTest, ARoundsRowKeepsTheWidestNameClearOfTheLargestDamage) {
  Online::Picks().isWelcome = true;
  const std::string widest = "ẄWẄWẄWẄWẄWẄWẄWẄWẄWẄW";
  for (const char* language : {"English", "Spanish"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(Localization::SetLanguage(language));
    Receive("clan_war_info", fmt::format(R"({{"info": {{"phase": 2, "round": 1, "bosses": [1, 2, 3],
        "listBossHps": [99999999, 99999999, 99999999],
        "clanWarTeamInfos": [{{"clanId": 7, "clanName": "{}", "bossDamages": [99999999, 0, 0]}}]}}}})",
                                         widest));
    const Ref<Object> view = Spawn("extends: clan_war/day_view", Scenes::FindByName("UI Root"));
    Step(2);
    const Ref<Object> row = view->FindDescendant("gRankTeam")->FindDescendant("Clan1");
    const auto area = [&](const char* name) -> std::optional<Rect> {
      const Ref<Object> label = row->FindDescendant(name);
      for (const ScreenReader::Text& text : ScreenReader::Texts())
        if (text.object == label) return text.area;
      return std::nullopt;
    };
    const std::optional<Rect> name = area("Name");
    const std::optional<Rect> damage = area("Damage");
    ASSERT_TRUE(name && damage);
    EXPECT_GT(damage->min.x - name->max.x, 8) << "apart";
    view->Destroy();
    Step();
  }
  Localization::SetLanguage("English");
}

}  // namespace korvane
