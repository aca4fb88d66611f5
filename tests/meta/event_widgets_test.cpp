#include <fmt/core.h>
#include <gmock/gmock.h>

#include <cmath>

#include "app/popups/popup_cache.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/countdown_label.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/server_clock.h"
#include "core/save/sorn_cache_game.h"
#include "engine/time/calendar.h"
#include "engine/time/countdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/events/event_widgets.h"
#include "meta/events/panel_select_level_event.h"
#include "meta/events/popup_accumulated.h"
#include "meta/events/rotate_event_clock.h"
#include "meta/shop/panel_btn_pack.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "support/temporary_folder.h"
#include "tests/support/engine_test.h"
#include "tests/support/toasts.h"

namespace korvane {
namespace {

class EventWidgets : public support::EngineTest {
 protected:
  // The home screen's rotating event button's countdown, a day and an hour before the event's end.
  Ref<Label> RotatingEventsCountdown() {
    LoadScene("Home");
    PopupManagerOrlen::ShowPanelBtnPackTop();
    Step();
    NetManager::Receive("get_rotate_event_info",
                        ParseJson(R"({"status":0,"type":2,"timeServer":1000,"endTime":90000000})").value());
    Step();
    return PanelBtnPack::Instance()
        ->object->Find("btnRotateEvent")
        ->FindDescendant("lCountDown")
        ->GetComponent<Label>();
  }

  // The home screen online, on a peer that answers nothing but what the test gives it.
  void OpenHomeOnline() {
    NetManager::Instance().onRequest = [](const CSMessage&) {};
    NetManager::Instance().UseTestPeer();
    Online::Edit().account.isConnectServer = true;
    LoadScene("Home");
    StepSeconds(1.5f);
  }

  // The engine packs' button as the home screen shows it a moment after a start: its countdown, or "hidden".
  std::string EnginePacksShown() {
    LoadScene("Home");
    PopupManagerOrlen::ShowPanelBtnPackTop();
    StepSeconds(1.5f);
    const Ref<Object> button = PanelBtnPack::Instance()->object->Find("btnEngine3Pack");
    return button->IsActiveSelf()
               ? button->FindDescendant("lCountdownEnginePack")->GetComponent<Label>()->Text()
               : "hidden";
  }
};

TEST(EventEndTime, HiddenOnlyOnScreensTallerThanTheGuard) {
  EXPECT_TRUE(CheckShowEventEndTime::HidesOn(1080, 2340));
  EXPECT_FALSE(CheckShowEventEndTime::HidesOn(1080, 2160));
  EXPECT_FALSE(CheckShowEventEndTime::HidesOn(720, 1280));
}

// A ship's Halloween flights of 5 March are back on 5 April.
TEST_F(EventWidgets, TheHalloweenFlightsComeBackOnAnotherDate) {
  ServerClock::Set("05/03/2026 08:00:00");
  SornCacheGame::SetAircraftUsedTimeHalloween(AircraftId(CacheGame::GetSpaceShipUserSelected()), 0);
  SornCacheGame::SetLastDayPlayLevelHalloween();
  EXPECT_EQ(PanelSelectLevelEvent::HalloweenFlightsLeft(), 0);
  ServerClock::Set("05/04/2026 08:00:00");
  EXPECT_EQ(PanelSelectLevelEvent::HalloweenFlightsLeft(), PanelSelectLevelEvent::kHalloweenFlightsADay);
}

// The offer without a limit: the price is tested first, and exactly the price in hand is enough, every time.
// Its button is green only while the items in hand pay for it.
TEST_F(EventWidgets, UnlimitedExchangeSpendsThePriceForTheGift) {
  LoadScene("Home");
  const std::string event = "Accumulated_2_2020";
  SornCacheGame::SetEventResources(event, 9);
  const Ref<Object> offer = Spawn(R"(
    ExchangeRewardByEventItem: {lRewardAmount: Reward, lEventItemAmount: Price, sBtnExchange: ./Button,
                                lExchange: ./Button/Label, rewardType: Gold, rewardAmount: 500, eventItemAmount: 10}
    children:
      Reward: {Label: {}}
      Price: {Label: {}}
      Button: {Image: {}, children: {Label: {Label: {}}}}
  )");
  const auto buttonSprite = [&] { return offer->Find("Button")->GetComponent<Image>()->Sprite(); };
  EXPECT_EQ(buttonSprite(), "button_disabled");
  EXPECT_EQ(offer->Find("Reward")->GetComponent<Label>()->Text(), "+500");
  EXPECT_EQ(offer->Find("Price")->GetComponent<Label>()->Text(), "10");

  const int gold = CacheGame::GetTotalCoin();
  offer->GetComponent<ExchangeRewardByEventItem>()->OnClickBtnExchange();
  EXPECT_EQ(SornCacheGame::GetEventResources(event), 9);
  EXPECT_EQ(CacheGame::GetTotalCoin(), gold);

  SornCacheGame::SetEventResources(event, 20);
  offer->SetActive(false);
  offer->SetActive(true);
  EXPECT_EQ(buttonSprite(), "button_success");
  for (int exchange = 0; exchange < 3; ++exchange)
    offer->GetComponent<ExchangeRewardByEventItem>()->OnClickBtnExchange();
  EXPECT_EQ(SornCacheGame::GetEventResources(event), 0);
  EXPECT_EQ(CacheGame::GetTotalCoin(), gold + 1000);
  EXPECT_EQ(buttonSprite(), "button_disabled");
}

// A saved game, from a file or the server's copy, may hold a count of uses below nothing: the row counts it
// as none used, and still takes no more than its uses allowed.
TEST_F(EventWidgets, AnExchangeRowTakesNoMoreThanItsUsesWhateverCountTheSaveHolds) {
  LoadScene("Home");
  const std::string event = "Accumulated_2_2020";
  SornCacheGame::SetEventResources(event, 100);
  SornCacheGame::SetExchangeUsedTimesOfEvent(event, 0, -5);
  const Ref<Object> row = Spawn(R"(extends: events/exchange_row)");
  const Ref<ElementExchange> offer = row->GetComponent<ElementExchange>();
  offer->CreateItem("Gold", 500, 3, 10, EventItemType::Accumulated_2_2020, 0);
  EXPECT_EQ(row->Find("lQuantity")->GetComponent<Label>()->Text(), "3/3");
  for (int exchange = 0; exchange < 5; ++exchange)
    offer->OnClickBtnExchange();
  EXPECT_EQ(SornCacheGame::GetEventResources(event), 70);
  EXPECT_EQ(SornCacheGame::GetExchangeUsedTimesOfEvent(event, 0), 3);
  EXPECT_EQ(row->Find("lQuantity")->GetComponent<Label>()->Text(), "0/3");
}

// The rotation's kind names the button's sprite: a kind that this game does not know shows no event at all.
TEST_F(EventWidgets, TheRotatingEventsButtonShowsOnlyAKindThatTheGameKnows) {
  LoadScene("Home");
  PopupManagerOrlen::ShowPanelBtnPackTop();
  Step();
  const Ref<Object> button = PanelBtnPack::Instance()->object->Find("btnRotateEvent");
  const auto answer = [this](std::string_view type) {
    NetManager::Receive(
        "get_rotate_event_info",
        ParseJson(fmt::format(R"({{"status":0,"type":{},"timeServer":1000,"endTime":90000000}})", type))
            .value());
    Step();
  };
  for (const std::string_view unknown : {"0", "4", "-7", "2147483647"}) {
    answer(unknown);
    EXPECT_FALSE(button->IsActiveSelf()) << unknown;
    EXPECT_EQ(GameContext::RotateEventType(), GameContext::RotateEventEnum::NotInEvent) << unknown;
  }
  answer("2");
  EXPECT_TRUE(button->IsActiveSelf());
  EXPECT_EQ(button->Find("sBtnRotateEvent")->GetComponent<Image>()->Sprite(), "btn_EvenLoop_2");
  EXPECT_EQ(GameContext::RotateEventType(), GameContext::RotateEventEnum::Drone);
}

// The level event's start refused is told in the server's words as they stand, markup and all, as another's
// text, and in the shared word where the server gave none; they were read as the game's own markup, and the
// wire's bare "Error" was shown as it came.
TEST_F(EventWidgets, TheLevelEventsRefusalShowsTheServersWordsAsTheyStand) {
  OpenHomeOnline();
  GameContext::modeGamePlay = GameContext::ModeGamePlay::Events;
  const std::pair<std::string_view, std::string> kCases[] = {
      {R"({"status":2,"message":"The event is [b]not[/b] going on."})", "The event is [b]not[/b] going on."},
      {R"({"status":1,"message":"Error"})", Localize("error")},
  };
  for (const auto& [answer, shown] : kCases) {
    PopupManagerOrlen::ShowSelectLevelPopup();
    StepSeconds(1);
    NetManager::Receive("summer_holiday_event_detail", ParseJson(answer).value());
    StepSeconds(0.5f);
    EXPECT_EQ(support::ToastsOnScreen(), shown) << answer;
    PopupManagerOrlen::HideSelectLevelPopup();
    StepSeconds(4);
  }
}

// The level event's next ticket shows each second the seconds left then, down to 0 at the ticket's time.
TEST_F(EventWidgets, TheLevelEventsNextTicketShowsTheSecondsLeftAtEachSecond) {
  OpenHomeOnline();
  GameContext::modeGamePlay = GameContext::ModeGamePlay::Events;
  PopupManagerOrlen::ShowSelectLevelPopup();
  StepSeconds(1);
  NetManager::Receive(
      "summer_holiday_event_detail",
      ParseJson(R"({"status":0,"info":{"ticket":1,"maxTicket":5,"refillRemain":3}})").value());
  const Ref<Label> label = PopupManagerOrlen::Find(PopupManagerOrlen::POPUP_SELECT_LEVEL)
                               ->FindDescendant("lCountdown")
                               ->GetComponent<Label>();
  Step();
  const auto shows = [&](int64_t left) {
    return label->Text().find(CountdownLabel::HoursText(TimeSpan::FromSeconds(static_cast<double>(left)))) !=
           std::string::npos;
  };
  for (int64_t left = 3; left >= 0; --left) {
    EXPECT_TRUE(shows(left)) << left << " s left: " << label->Text();
    StepSeconds(1);
  }
  EXPECT_TRUE(shows(0)) << label->Text();
  PopupManagerOrlen::HideSelectLevelPopup();
  StepSeconds(1);
}

// The rotating event's countdown goes on from the server's time at its answer by the real time since, the
// background's among it, in which the window runs no frames and counts the span as skipped.
TEST_F(EventWidgets, TheRotatingEventsCountdownCountsTheBackground) {
  const Ref<Label> left = RotatingEventsCountdown();
  EXPECT_NE(left->Text().find("01:00:59:5"), std::string::npos) << left->Text();
  Countdown::Skip(600);
  StepSeconds(1.5f);
  EXPECT_NE(left->Text().find("01:00:49:5"), std::string::npos) << left->Text();
}

// The rotating event's popup, opened between two seconds of the event's clock, shows each second with the
// home's button beside it: it read the clock on the seconds since it opened, a second apart from the button
// for part of each.
TEST_F(EventWidgets, TheRotatingEventsPopupShowsTheSecondsOfItsButton) {
  const Ref<Label> button = RotatingEventsCountdown();
  StepSeconds(0.5f);
  PopupManagerOrlen::ShowRotateEventPopup();
  Step();
  const Ref<Label> popup = PopupManagerOrlen::Find(PopupManagerOrlen::POPUP_ROTATE_EVENT)
                               ->FindDescendant("lCountDown")
                               ->GetComponent<Label>();
  std::vector<std::string> apart;
  for (int frame = 0; frame < 3 * 60; ++frame) {
    if (popup->Text() != button->Text())
      apart.push_back(fmt::format("frame {}: {} beside {}", frame, popup->Text(), button->Text()));
    Step();
  }
  EXPECT_THAT(apart, testing::IsEmpty());
  PopupManagerOrlen::HideRotateEventPopup();
}

// The video gift's button and its offers' popup count to one deadline on the device's clock, which a take
// sets between two of its seconds: each ticked on the seconds since it opened and rounded down, so that each
// showed a second less than was left for part of each second, and the two a second apart.
TEST_F(EventWidgets, TheVideoGiftsButtonAndPopupShowTheSecondsTrulyLeftTogether) {
  LoadScene("Home");
  SornCacheGame::SetNextTimeReward(Calendar::Now().AddSeconds(90.4));
  const DateTime deadline = SornCacheGame::GetNextTimeReward();
  PopupManagerOrlen::ShowPanelBtnVideoTop();
  StepSeconds(0.3f);
  PopupManager::ShowSpecialVideoRewardPopup();
  Step();
  const Ref<Label> button = PopupManagerOrlen::Find(PopupManagerOrlen::PANEL_BTN_VIDEO_TOP)
                                ->FindDescendant("lTimeToView")
                                ->GetComponent<Label>();
  const Ref<Label> popup = PopupManager::Find(PopupManager::POPUP_SPECIAL_VIDEO_REWARD)
                               ->FindDescendant("Rows")
                               ->FindDescendant("Random")
                               ->FindDescendant("lNextVideo")
                               ->GetComponent<Label>();
  std::vector<std::string> wrong;
  auto last = [](const std::string& text) { return text.size() < 5 ? text : text.substr(text.size() - 5); };
  // A frame's routines run on the calendar's time before the frame moves it on.
  for (int frame = 0; frame < 3 * 60; ++frame) {
    const DateTime at = Calendar::Now();
    Step();
    const double left = std::ceil((deadline - at).TotalSeconds() - 1e-3);
    const std::string truly = last(CountdownLabel::HoursText(TimeSpan::FromSeconds(left)));
    if ((last(button->Text()) != truly || last(popup->Text()) != truly) && wrong.size() < 8)
      wrong.push_back(fmt::format("frame {}: {} and {} for {}", frame, button->Text(), popup->Text(), truly));
  }
  EXPECT_THAT(wrong, testing::IsEmpty());
  PopupManager::HideSpecialVideoRewardPopup();
}

// A take sets its offer's deadline between two ticks of the offers' popup and of the video gift's button:
// each showed it only at its next tick, with no wait at all until then, the popup under a greyed button and
// the button still glowing.
TEST_F(EventWidgets, TheVideoOffersPopupAndButtonShowTheWaitOfATakeAtOnce) {
  LoadScene("Home");
  CacheGame::SetNumUseHourlyRewardOneDay(0);
  SornCacheGame::SetNextTimeReward(Calendar::Now().AddSeconds(-5));
  PopupManagerOrlen::ShowPanelBtnVideoTop();
  PopupManager::ShowSpecialVideoRewardPopup();
  const Ref<Label> button = PopupManagerOrlen::Find(PopupManagerOrlen::PANEL_BTN_VIDEO_TOP)
                                ->FindDescendant("lTimeToView")
                                ->GetComponent<Label>();
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_SPECIAL_VIDEO_REWARD);
  const Ref<Label> label = popup->FindDescendant("Rows")
                               ->FindDescendant("Random")
                               ->FindDescendant("lNextVideo")
                               ->GetComponent<Label>();
  StepSeconds(0.5f);
  // A premium pack takes it without the video.
  SornCacheGame::SetAlreadyPurchasePremiumPack(true);
  CallPopup(popup, "ButtonWatchRandom");
  const DateTime deadline = SornCacheGame::GetNextTimeReward();
  std::vector<std::string> wrong;
  auto last = [](const std::string& text) { return text.size() < 5 ? text : text.substr(text.size() - 5); };
  const auto check = [&](int frame, DateTime at) {
    const double left = std::ceil((deadline - at).TotalSeconds() - 1e-3);
    const std::string truly = last(CountdownLabel::HoursText(TimeSpan::FromSeconds(left)));
    if ((last(label->Text()) != truly || last(button->Text()) != truly) && wrong.size() < 8)
      wrong.push_back(fmt::format("frame {}: {} and {} for {}", frame, label->Text(), button->Text(), truly));
  };
  check(0, Calendar::Now());
  // A frame's routines run on the calendar's time before the frame moves it on.
  for (int frame = 1; frame < 3 * 60; ++frame) {
    const DateTime at = Calendar::Now();
    Step();
    check(frame, at);
  }
  EXPECT_THAT(wrong, testing::IsEmpty());
  PopupManager::HideSpecialVideoRewardPopup();
}

// The engine packs' window is opened by the server's time at the login, and counts down by it and the real
// time since: a device's calendar years behind or ahead neither lengthens it by years nor hides it.
TEST_F(EventWidgets, TheEnginePacksWindowCountsByTheServersTime) {
  CacheGame::SetMaxLevel("Normal", 30);
  for (const DateTime device : {DateTime(2026, 3, 9, 10, 0, 0), DateTime(2034, 3, 9, 10, 0, 0)}) {
    Calendar::Set(device);
    ServerClock::Set(fmt::format("09/03/2030 10:00:{:02}", device.Year() % 60));
    SornCacheGame::SetEngine3PackExpiredDate(DateTime(2030, 3, 1));
    SornCacheGame::SetEngine3PackStartDate(DateTime(2030, 3, 2));
    LoadScene("Home");
    PopupManagerOrlen::ShowPanelBtnPackTop();
    Step();
    const Ref<Object> button = PanelBtnPack::Instance()->object->Find("btnEngine3Pack");
    ASSERT_TRUE(button->IsActiveSelf()) << device.Format();
    const Ref<Label> left = button->FindDescendant("lCountdownEnginePack")->GetComponent<Label>();
    StepSeconds(1.5f);
    EXPECT_NE(left->Text().find("23:59:5"), std::string::npos) << device.Format() << " " << left->Text();
    Countdown::Skip(3600);
    StepSeconds(1.5f);
    EXPECT_NE(left->Text().find("22:59:5"), std::string::npos) << device.Format() << " " << left->Text();
  }
}

// A later run, offline or before its login is answered, counts the window on from the last login by the
// time that the device has counted since, in any zone: it neither opens a closed window again nor shows a
// whole day left.
TEST_F(EventWidgets, TheEnginePacksWindowCountsOnAcrossARestart) {
  const support::TemporaryFolder folder;
  const DateTime login(2030, 3, 9, 10, 0, 0);
  const auto leftAt = [&](TimeSpan since, TimeSpan zone) {
    Restart({.dataFolder = folder.Path()});
    Calendar::Set(login + since + zone);
    Calendar::SetUtcOffset(zone);
    return EnginePacksShown();
  };
  Restart({.dataFolder = folder.Path()});
  CacheGame::SetMaxLevel("Normal", 30);
  Calendar::Set(login);
  ServerClock::Set(login.Format());
  EXPECT_THAT(leftAt(TimeSpan(), TimeSpan()), testing::HasSubstr("23:59:5"));
  EXPECT_THAT(leftAt(TimeSpan::FromHours(20), TimeSpan()), testing::HasSubstr("03:59:5"));
  // Flown nine hours east, and back.
  EXPECT_THAT(leftAt(TimeSpan::FromHours(21), TimeSpan::FromHours(9)), testing::HasSubstr("02:59:5"));
  EXPECT_THAT(leftAt(TimeSpan::FromHours(22), TimeSpan::FromHours(-9)), testing::HasSubstr("01:59:5"));
  EXPECT_EQ(leftAt(TimeSpan::FromHours(30), TimeSpan()), "hidden");
}

// What the runs since the login have counted stands whatever the device's clock does after: a window that
// closed stays closed at a start on a clock set back, and a clock set forward offline opens no window before
// its time, which a login then opens.
TEST_F(EventWidgets, TheEnginePacksWindowMovesOnlyByTimeCounted) {
  const DateTime login(2030, 3, 9, 10, 0, 0);
  const auto shownAt = [&](const support::TemporaryFolder& folder, TimeSpan device) {
    Restart({.dataFolder = folder.Path()});
    Calendar::Set(login + device);
    return EnginePacksShown();
  };
  const auto loggedIn = [&](const support::TemporaryFolder& folder) {
    Restart({.dataFolder = folder.Path()});
    CacheGame::SetMaxLevel("Normal", 30);
    Calendar::Set(login);
    ServerClock::Set(login.Format());
  };
  {
    const support::TemporaryFolder folder;
    loggedIn(folder);
    EXPECT_THAT(shownAt(folder, TimeSpan()), testing::HasSubstr("23:59:5"));
    Countdown::Skip(30 * 3600);
    StepSeconds(1.5f);
    EXPECT_EQ(shownAt(folder, TimeSpan()), "hidden");
    EXPECT_EQ(shownAt(folder, TimeSpan::FromHours(-5)), "hidden");
  }
  {
    const support::TemporaryFolder folder;
    loggedIn(folder);
    EXPECT_THAT(shownAt(folder, TimeSpan()), testing::HasSubstr("23:59:5"));
    EXPECT_EQ(shownAt(folder, TimeSpan::FromDays(5)), "hidden");
    ServerClock::Set(login.AddDays(5).Format());
    StepSeconds(1.5f);
    EXPECT_THAT(shownAt(folder, TimeSpan::FromDays(5)), testing::HasSubstr("23:59:5"));
  }
}

// The rotating event's clock is the run's: a later run, the headless player's as a restarted game's, knows
// of no event until the server tells it one.
TEST_F(EventWidgets, TheRotatingEventsClockEndsWithItsRun) {
  const DateTime now = Calendar::UtcNow();
  RotateEventClock::Set(now.EpochMilliseconds(), now.AddDays(5).EpochMilliseconds());
  ASSERT_TRUE(RotateEventClock::LeftText());
  Restart();
  EXPECT_EQ(RotateEventClock::LeftText(), std::nullopt);
}

}  // namespace
}  // namespace korvane
