#include <map>

#include "app/adverts/advert_card.h"
#include "app/home/home_scene.h"
#include "app/popups/popup_cache.h"
#include "core/adverts/video_offer.h"
#include "core/save/cache_game.h"
#include "core/save/server_clock.h"
#include "core/save/sorn_cache_game.h"
#include "core/tables/reward_sheets.h"
#include "engine/time/calendar.h"
#include "engine/ui/image.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using DailyLoginTest = support::EngineTest;

// A login day is a change of date, however long the player was away.
TEST_F(DailyLoginTest, EachNewDateCountsOneDayUpToAnEighthThatBelongsToNoRow) {
  LoadScene("Home");
  StepSeconds(1);
  const Ref<Object> calendar = HomeScene::Instance()->popupDailyLoginObj;
  const auto visit = [&](DateTime day) {
    Calendar::Set(day);
    CallPopup(calendar, "SetDataStartPopup");
    return CacheGame::GetTotalDayLogin();
  };
  CacheGame::SetTotalDayLogin(0);
  CacheGame::SetLastDayLogin(0);
  EXPECT_EQ(visit({2030, 3, 5, 9}), 1);
  EXPECT_EQ(visit({2030, 3, 5, 23}), 1);
  EXPECT_EQ(visit({2030, 3, 9, 8}), 2);  // Four days away count as one.
  EXPECT_EQ(visit({2030, 4, 9, 8}), 3);  // The same day of the next month is another day.
  EXPECT_EQ(visit({2030, 4, 8, 8}), 4);  // So is a clock set back.
  EXPECT_EQ(CacheGame::GetStatusClaimDailyLogin(4), 2);
  for (int day = 10; day < 16; ++day)
    visit({2030, 4, day});
  EXPECT_EQ(CacheGame::GetTotalDayLogin(), 8);
  EXPECT_EQ(visit({2030, 4, 20}), 8);
  EXPECT_EQ(CacheGame::GetStatusClaimDailyLogin(7), 2);
  EXPECT_EQ(TakeFaults(), "");
}

// What each gift name of the thirty-day calendar adds to.
std::map<std::string, int> Stocks() {
  std::map<std::string, int> stocks = {
      {"Gold", CacheGame::GetTotalCoin()},
      {"Gem", CacheGame::GetTotalGem()},
      {"Life", CacheGame::GetTotalItemLife()},
      {"PowerUp", CacheGame::GetTotalItemPowerUp()},
      {"ActiveSkill", CacheGame::GetTotalItemActiveSkill()},
      {"AircraftGeneralCard", SornCacheGame::GetSpaceShipGeneralCards()},
  };
  for (const int type : {1, 2, 3, 6, 7})
    stocks[fmt::format("Aircraft{}Card", type)] = SornCacheGame::GetSpaceShipCards(type);
  return stocks;
}

// Thirty days in a row, one of them doubled by the premium pack's video: each claim pays its row once, and a
// second claim on the same day pays nothing.
TEST_F(DailyLoginTest, EachDayOfTheThirtyDayCalendarPaysItsRowOnce) {
  LoadScene("Home");
  StepSeconds(1);
  const Ref<Object> calendar = HomeScene::Instance()->popupThirtyDaysLogin;
  SornCacheGame::SetRewardIndexOf30Days(1);
  DateTime today{2030, 3, 1, 9};
  for (int day = 1; day <= 30; ++day) {
    today = today + TimeSpan::FromDays(1);
    Calendar::Set(today);
    calendar->SetActive(false);
    calendar->SetActive(true);
    const DailyLogin30Row& row = DailyLogin30Sheet::Get(day);
    const bool doubled = day == 8;
    SornCacheGame::SetAlreadyPurchasePremiumPack(doubled);
    std::map<std::string, int> expected = Stocks();
    ASSERT_TRUE(expected.contains(row.name)) << row.name;
    expected[row.name] += row.amount * (doubled ? 2 : 1);
    CallPopup(calendar, doubled ? "OnClickBtnVideoX2" : "OnClickBtnClaim");
    Step();
    CallPopup(calendar, "OnClickBtnClaim");
    Step();
    EXPECT_EQ(Stocks(), expected) << "day " << day;
    EXPECT_EQ(SornCacheGame::GetRewardIndexOf30Days(), day + 1);
  }
  EXPECT_EQ(TakeFaults(), "");
}

// A month later, whatever its length, both calendars have a new day; the day of a claim stays claimed. A save
// from before kept only the day of the month, which still holds for that day.
TEST_F(DailyLoginTest, BothCalendarsTakeADayAMonthLaterAsANewDay) {
  LoadScene("Home");
  StepSeconds(1);
  const Ref<Object> seven = HomeScene::Instance()->popupDailyLoginObj;
  const Ref<Object> thirty = HomeScene::Instance()->popupThirtyDaysLogin;
  const auto setToday = [](DateTime day) {
    Calendar::Set(day);
    ServerClock::Set(day.Format());
  };
  // Whether the thirty-day calendar offers a gift when it opens.
  const auto offersGift = [&] {
    thirty->SetActive(false);
    thirty->SetActive(true);
    return thirty->FindDescendant("Claim")->GetComponent<Image>()->Sprite() == "btn_claim_grey";
  };
  const DateTime counted{2026, 3, 10, 12};
  for (const int later : {0, 1, 28, 30, 31, 365}) {
    CacheGame::SetTotalDayLogin(1);
    CacheGame::SetLastDayLogin(0);
    setToday(counted);
    CallPopup(seven, "SetDataStartPopup");
    ASSERT_EQ(CacheGame::GetTotalDayLogin(), 2);
    setToday(counted.AddDays(later));
    CallPopup(seven, "SetDataStartPopup");
    EXPECT_EQ(CacheGame::GetTotalDayLogin(), later > 0 ? 3 : 2) << later << " days later";

    SornCacheGame::SetRewardIndexOf30Days(5);
    SornCacheGame::SetLastDayOf30DaysForServer(-1);
    setToday(counted);
    ASSERT_TRUE(offersGift());
    CallPopup(thirty, "OnClickBtnClaim");
    Step();
    ASSERT_EQ(SornCacheGame::GetRewardIndexOf30Days(), 6);
    setToday(counted.AddDays(later));
    EXPECT_EQ(offersGift(), later > 0) << later << " days later";
  }
  // Counted and claimed on the 10th by a game that kept the day of the month alone.
  CacheGame::SetTotalDayLogin(2);
  CacheGame::SetLastDayLogin(10);
  SornCacheGame::SetLastDayOf30DaysForServer(10);
  setToday(counted.AddDays(0.4));
  CallPopup(seven, "SetDataStartPopup");
  EXPECT_EQ(CacheGame::GetTotalDayLogin(), 2);
  EXPECT_FALSE(offersGift());
  setToday(counted.AddDays(1));
  CallPopup(seven, "SetDataStartPopup");
  EXPECT_EQ(CacheGame::GetTotalDayLogin(), 3);
  EXPECT_TRUE(offersGift());
  EXPECT_EQ(TakeFaults(), "");
}

// The doubled gift of the thirty-day calendar claims the server day on which its video was asked for: a login
// during the video that brought the next day claimed that day, whose own gift then waited a day more. A copy
// of the saved game taken then, another device's that has claimed the new day's gift since, keeps it claimed:
// the day asked on, written over it, let the new day's gift be claimed again.
TEST_F(DailyLoginTest, TheVideoGiftClaimsTheDayItWasAskedOnThoughALoginDuringTheVideoBringsTheNext) {
  const struct {
    int copysNext;  // The next gift and the day of the last claim in a copy taken during the video; 0 for
                    // none.
    int copysDay;
    int paid;  // The next gift once the video has paid, the day of the last claim then,
    int lastDay;
    int claimed;  // and the next gift once the free gift is tapped after.
  } cases[] = {{0, 0, 6, 20261231, 7}, {6, 20270101, 7, 20270101, 7}};
  for (const auto& [copysNext, copysDay, paid, lastDay, claimed] : cases) {
    LoadScene("Home");
    StepSeconds(1);
    ASSERT_TRUE(VideoOffer::IsAvailable());
    SornCacheGame::SetAlreadyPurchasePremiumPack(false);
    const Ref<Object> thirty = HomeScene::Instance()->popupThirtyDaysLogin;
    const DateTime asked{2026, 12, 31, 23, 59, 50};
    Calendar::Set(asked);
    ServerClock::Set(asked.Format());
    SornCacheGame::SetRewardIndexOf30Days(5);
    SornCacheGame::SetLastDayOf30DaysForServer(20261230);
    thirty->SetActive(true);
    Step();
    CallPopup(thirty, "OnClickBtnVideoX2");
    Step();
    ASSERT_TRUE(AdvertCard::IsShowing());
    ServerClock::Set(asked.AddSeconds(15).Format());
    if (copysNext != 0) {
      SornCacheGame::SetRewardIndexOf30Days(copysNext);
      SornCacheGame::SetLastDayOf30DaysForServer(copysDay);
    }
    StepSeconds(8);
    EXPECT_EQ(SornCacheGame::GetRewardIndexOf30Days(), paid);
    EXPECT_EQ(SornCacheGame::GetLastDayOf30Days(), lastDay);
    thirty->SetActive(false);
    thirty->SetActive(true);
    Step();
    CallPopup(thirty, "OnClickBtnClaim");
    Step();
    EXPECT_EQ(SornCacheGame::GetRewardIndexOf30Days(), claimed);
    thirty->SetActive(false);
  }
  EXPECT_EQ(TakeFaults(), "");
}

}  // namespace
}  // namespace korvane
