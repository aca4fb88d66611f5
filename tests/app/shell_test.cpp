#include <gmock/gmock.h>

#include "app/loading_scene_manager.h"
#include "app/popup_rate.h"
#include "app/popups/popup_manager.h"
#include "app/widgets/show_receive_items_fx.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "engine/base/log.h"
#include "engine/base/sha256.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/scene/messages.h"
#include "engine/storage/storage.h"
#include "engine/text/localization.h"
#include "engine/time/calendar.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/screen_reader.h"
#include "online/cache_pvp.h"
#include "online/protocol/login_messages.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "online/state/player.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

class ShellTest : public support::EngineTest {
 protected:
  ~ShellTest() override { Log::SetObserver(nullptr); }

  static Ref<Label> LabelAt(std::string_view path) { return Scenes::FindByName(path)->GetComponent<Label>(); }

  // Runs a handler that content binds to a button, on the component of that name.
  static void Press(const Ref<Object>& holder, std::string_view component, std::string_view handler) {
    const auto found = std::ranges::find(holder->ComponentList(), component,
                                         [](const auto& each) { return each->Class().name; });
    ASSERT_NE(found, holder->ComponentList().end()) << component;
    const OperationInfo* operation = (*found)->Class().FindOperation(handler);
    ASSERT_TRUE(operation) << handler;
    operation->call(**found, {}, operation->name);
  }

  // The scene that start-up chose within that time.
  std::string FirstScreenWithin(float seconds) {
    const auto hasChosen = [] {
      const std::string& scene = Scenes::Current();
      return !scene.empty() && scene != "LoadStart" && scene != "InitScene";
    };
    return StepUntil(hasChosen, seconds) ? Scenes::Current() : "";
  }
};

TEST_F(ShellTest, StartUpChoosesTheFirstScreenFromTheSavedGame) {
  const std::tuple<int, int, std::string> cases[] = {
      {0, 1, "LevelTutorial1"}, {1, 1, "SelectLevel"}, {0, 3, "SelectLevel"}, {1, 4, "Home"}};
  for (const auto& [tutorial, level, scene] : cases) {
    Restart();
    CacheGame::SetTutorialGame(tutorial);
    CacheGame::SetMaxLevel("Normal", level);
    Scenes::Load("LoadStart");
    EXPECT_EQ(FirstScreenWithin(0.2f), scene);
  }
}

// A report from a player's game says which device it ran on, and which server it asked, even with its debug
// log switched off.
TEST_F(ShellTest, StartUpWritesTheDeviceAndTheServerToTheErrorLog) {
  Restart({.serverUrl = "http://127.0.0.1:1", .offline = false});
  std::vector<std::string> errors;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
  LoadScene("InitScene");
  Step(2);
  Log::SetObserver(nullptr);
  EXPECT_THAT(errors, testing::Contains(testing::StartsWith("Device: ")));
  EXPECT_THAT(errors, testing::Contains("uri: http://127.0.0.1:1"));
}

TEST_F(ShellTest, OnlineStartUpWaitsTenSecondsForTheLoginOrLongerForThePlayer) {
  for (bool playerIsChoosing : {false, true}) {
    Restart({.serverUrl = "http://127.0.0.1:1", .offline = false});
    LoadScene("InitScene");
    if (playerIsChoosing) Online().account.session.stopTimedRoutineWait.Raise();
    EXPECT_EQ(FirstScreenWithin(9.5f), "");
    if (playerIsChoosing) {
      EXPECT_EQ(FirstScreenWithin(2), "");
      Online().account.session.noSync.Raise();
    }
    EXPECT_EQ(FirstScreenWithin(1), "LevelTutorial1");
  }
}

TEST_F(ShellTest, TheSavedGameThatIsChosenAtStartUpDecidesTheFirstScreen) {
  CacheGame::SetMaxLevel("Normal", 9);
  CachePvp::SetSequence(CachePvp::sequence() + 1);
  const DataSync offer{"token", std::make_shared<Pvp::Player>(CachePvp::MyInfo())};
  for (const auto& [choice, scene] : {std::pair{&SessionTopics::syncFromClientToServer, "SelectLevel"},
                                      {&SessionTopics::syncFromServerToClient, "Home"}}) {
    Restart({.serverUrl = "http://127.0.0.1:1", .offline = false});
    CacheGame::SetMaxLevel("Normal", 2);
    LoadScene("InitScene");
    (Online().account.session.*choice).Raise(offer);
    EXPECT_EQ(FirstScreenWithin(1), scene);
  }
}

TEST_F(ShellTest, ASceneChangeEndsTweensAndCountsToAHundred) {
  LoadScene("Menu");
  LoadingSceneManager::LoadSceneHomeUI("Nowhere");
  EXPECT_FALSE(LoadingSceneManager::Instance()->loadingOpened);
  EXPECT_THAT(TakeFaults(), testing::HasSubstr("there is no scene Nowhere"));

  const Tween pending = Tweens::DelayedCall(kNoOwner, 5, [] {});
  LoadingSceneManager::LoadSceneMainUI("ShellWidgets");
  EXPECT_FALSE(pending.IsActive());
  EXPECT_TRUE(Scenes::FindByName("mainUI") && !Scenes::FindByName("homeUI"));
  ASSERT_TRUE(StepUntil([] { return LabelAt("percentText")->Text() == "100%"; }));
  ASSERT_TRUE(StepUntil([] { return Scenes::Current() == "ShellWidgets"; }, 0.1f));
  EXPECT_FALSE(LoadingSceneManager::Instance()->loadingOpened);
}

TEST_F(ShellTest, EveryTipFitsInEnglishAndSpanish) {
  LoadScene("Menu");
  LoadingSceneManager::LoadSceneHomeUI("Menu");
  for (const char* language : {"English", "Spanish"}) {
    Localization::SetLanguage(language);
    for (int tip = 1; tip <= 11; ++tip) {
      LabelAt("lToolTip")->SetTerm("tooltip_loading_scene_" + std::to_string(tip));
      EXPECT_EQ(ScreenReader::AuditLayout(), std::vector<std::string>());
    }
  }
}

TEST_F(ShellTest, TheSharedWidgetsDoTheirJobs) {
  Calendar::Set(DateTime(2031, 3, 1));
  LoadScene("ShellWidgets");
  EXPECT_TRUE(Scenes::FindByName("Backdrop"));
  EXPECT_TRUE(LabelAt("Countdown")->Text().starts_with("Ends in: 01 day 02:03:0"));

  Step(6);
  EXPECT_GT(Scenes::FindByName("Row1")->LocalPosition().x, Scenes::FindByName("Row2")->LocalPosition().x);
  EXPECT_EQ(Scenes::FindByName("Row3")->LocalPosition().x, -720);
  StepSeconds(0.5f);
  EXPECT_EQ(Scenes::FindByName("Row3")->LocalPosition().x, 0);
  EXPECT_EQ(LabelAt("Id")->Text(),
            Sha256Text(Storage::Files().Read("installation-id").value()).substr(0, 16));

  Scenes::FindByName("Page")->Find("Gain")->GetComponent<ShowReceiveItemsFX>()->PlayFX(25);
  Step(10);
  EXPECT_EQ(LabelAt("amountText")->Text(), "+25");
  Messages::Send(ShowReceiveItemsFX::kHideMessage);
  EXPECT_FALSE(Scenes::FindByName("amountText"));
}

// The rate prompt's day is a day of the month, so the 5th of the next month is the same day again.
TEST_F(ShellTest, TheRatePromptTellsTheSameDayByTheDayOfTheMonth) {
  Calendar::Set(DateTime(2031, 3, 5));
  SornCacheGame::SetLastDayRate();
  EXPECT_TRUE(PopupRate::IsTheSameDay());
  Calendar::Set(DateTime(2031, 3, 6));
  EXPECT_FALSE(PopupRate::IsTheSameDay());
  Calendar::Set(DateTime(2031, 4, 5));
  EXPECT_TRUE(PopupRate::IsTheSameDay());
}

// A sprite kept just behind a widget follows it only while the widget is drawn: a hidden one has no place in
// the drawing to follow.
TEST_F(ShellTest, ASpriteKeptBehindAWidgetFollowsItOnlyWhileItIsDrawn) {
  LoadScene("ShellWidgets");
  const Ref<Object> flag = Scenes::FindByName("Flag");
  const Ref<Renderer> halo = Scenes::FindByName("Halo")->GetComponent<Renderer>();
  Step();
  const int behind = halo->sortingOrder;
  EXPECT_EQ(behind, flag->GetComponent<Widget>()->DrawOrder() - 1);

  flag->SetActive(false);
  flag->GetComponent<Widget>()->depth += 5;
  Step();
  EXPECT_EQ(halo->sortingOrder, behind);
  flag->SetActive(true);
  Step();
  EXPECT_EQ(halo->sortingOrder, behind + 5);
}

// An object kept to the interface's scale writes the scene that it starts in to the log as an error line.
TEST_F(ShellTest, AnObjectKeptToTheInterfacesScaleTellsItsScene) {
  std::vector<std::string> errors;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error && line.starts_with("AAAAAAAA")) errors.emplace_back(line);
  });
  LoadScene("ShellWidgets");
  Step();
  Log::SetObserver(nullptr);
  EXPECT_THAT(errors, testing::ElementsAre("AAAAAAAA: ShellWidgets"));
}

// A button for one language takes it by its name without the region, and only a language that the game has.
TEST_F(ShellTest, AButtonForOneLanguageTakesItWhateverItsRegion) {
  LoadScene("ShellWidgets");
  // The language before, the one asked for, and the one after.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"English", "Spanish", "Spanish"},          {"English", "Spanish (Mexico)", "Spanish"},
      {"Spanish", "English (Canada)", "English"}, {"Spanish", "Klingon", "Spanish"},
      {"English", "(Spanish)", "English"},        {"English", "", "English"}};
  for (const auto& [before, asked, chosen] : cases) {
    Localization::SetLanguage(before);
    const std::string yaml = fmt::format(
        "Widget: {{size: 40}}\n"
        "Button: {{onClick: SetLanguage_M.ApplyLanguage}}\n"
        "SetLanguage_M: {{_Language: \"{}\"}}",
        asked);
    const Ref<Object> flag = Spawn(yaml, Scenes::FindByName("UI Root"));
    flag->GetComponent<Button>()->Click();
    EXPECT_EQ(Localization::Language(), chosen) << asked;
  }
}

// The language picker tells the debug log the language that it shows, each name that it words, and a change
// from one language to another, as a report of a list in the wrong words reads them.
TEST_F(ShellTest, TheLanguagePickerTellsTheDebugLogItsLanguages) {
  LoadScene("ShellWidgets");
  Localization::SetLanguage("English");
  std::vector<std::string> told;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Debug) told.emplace_back(line);
  });
  Spawn("popups/setting", Scenes::FindByName("UI Root"));
  Messages::Send("OnClickChangeLanguage", std::string("Spanish"));
  Log::SetObserver(nullptr);
  EXPECT_THAT(told, testing::IsSupersetOf({"GetLanguageConverted: English", "Get Language: English",
                                           "GetLanguageConverted: Spanish", "AAAAA: English * Spanish",
                                           "Get Language: Español"}));
  EXPECT_EQ(Localization::Language(), "Spanish");
}

// The handlers for trying notices out say which sample each shows: the cards' and ships' their link, and the
// ships' steps pass those that cannot be flown.
TEST_F(ShellTest, TheTestNoticesTellTheDebugLogTheirSamples) {
  LoadScene("Home");
  const Ref<Object> tester = Spawn("fixtures/home_tester");
  std::vector<std::string> told;
  Log::SetObserver([&](Log::Level, std::string_view line) {
    if (line.starts_with("indexTest")) told.emplace_back(line);
  });
  for (const char* handler : {"SaleGold", "SaleCard5", "SaleCard10", "SaleCard5", "SaleAircraft25",
                              "SaleAircraft50", "SaleAircraft25"}) {
    Press(tester, "HomeTestButton", handler);
  }
  EXPECT_EQ(told,
            (std::vector<std::string>{"indexTest: 25,1", "indexTestCard: 29,5,0", "indexTestCard: 29,10,1",
                                      "indexTestCard: 29,5,2", "indexTestCard: 30,25,2",
                                      "indexTestCard: 30,50,3", "indexTestCard: 30,25,6"}));
}

// The home screen's ranking button tells the debug log whether it asked for a name or opened the boards; one
// that the campaign has not yet unlocked tells nothing.
TEST_F(ShellTest, TheRankingButtonTellsTheDebugLogWhatItShows) {
  const struct {
    int bestLevel;
    std::string name;
    std::vector<std::string> lines;
  } cases[] = {{2, "", {}}, {3, "", {"Show Register"}}, {3, "Ace", {"Show Ranking"}}};
  LoadScene("Home");
  NetManager::Instance().UseTestPeer();
  Online::Edit().account.isConnectServer = true;
  const Ref<Object> root = Scenes::FindByName("UI Root");
  for (const auto& pressed : cases) {
    CacheGame::SetMaxLevel("Normal", pressed.bestLevel);
    CachePvp::SetName(pressed.name);
    std::vector<std::string> told;
    Log::SetObserver([&](Log::Level, std::string_view line) {
      if (line.starts_with("Show ")) told.emplace_back(line);
    });
    Press(root, "UIButtonVellqo", "ButtonRanking");
    Log::SetObserver(nullptr);
    EXPECT_EQ(told, pressed.lines) << pressed.bestLevel << " " << pressed.name;
  }
}

// The popups of others' pilots and of the clan's chest, whose own chains take the home screen's back key,
// tell the debug log that the home screen left the key to them.
TEST_F(ShellTest, TheHomeBackKeyTellsTheDebugLogOfThePopupsThatItLeavesTheKeyTo) {
  const struct {
    PopupKey popup;
    std::string_view line;
  } cases[] = {
      {PopupManager::POPUP_PROFILE_ON_TOP, "BackDevice IsProfilePopupOnTopActive"},
      {PopupManager::POPUP_PROFILE, "BackDeviceIsProfilePopupActive"},
      {PopupManager::POPUP_GLORY_CHEST, "BackDevice IsGloryChestPopupActive"},
      {PopupManager::POPUP_FOLLOW, "BackDevice IsFollowPopupActive"},
      {PopupManager::POPUP_FRIENDS_REQUEST, "BackDevice IsFriendsRequestPopupActive"},
  };
  LoadScene("Home");
  StepSeconds(1);
  for (const auto& c : cases) {
    PopupManager::Show(c.popup);
    Step();
    std::vector<std::string> told;
    Log::SetObserver([&](Log::Level level, std::string_view line) {
      if (level == Log::Level::Debug && line.starts_with("BackDevice")) told.emplace_back(line);
    });
    InputFeed::BackDown();
    Step();
    InputFeed::BackUp();
    Log::SetObserver(nullptr);
    EXPECT_EQ(told, std::vector<std::string>{std::string(c.line)});
    PopupManager::Hide(c.popup);
    StepSeconds(0.5f);
  }
}

}  // namespace
}  // namespace korvane
