#include "app/home/home_scene.h"
#include "app/popups/popup_cache.h"
#include "core/save/cache_game.h"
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

}  // namespace
}  // namespace korvane
