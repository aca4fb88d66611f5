#include <map>

#include "app/home/home_scene.h"
#include "app/popups/popup_cache.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/tables/reward_sheets.h"
#include "engine/time/calendar.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using DailyLoginTest = support::EngineTest;

// A login day is a change of the day of the month, however long the player was away.
TEST_F(DailyLoginTest, EachNewDayOfTheMonthCountsOneDayUpToAnEighthThatBelongsToNoRow) {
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
  EXPECT_EQ(visit({2030, 4, 9, 8}), 2);  // The same day of the next month counts nothing.
  EXPECT_EQ(visit({2030, 4, 8, 8}), 3);  // A clock set back is another day.
  EXPECT_EQ(CacheGame::GetStatusClaimDailyLogin(3), 2);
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

}  // namespace
}  // namespace korvane
