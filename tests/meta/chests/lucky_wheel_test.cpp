#include <gmock/gmock.h>

#include <array>

#include "app/adverts/advert_card.h"
#include "app/home/home_scene.h"
#include "app/popups/popup_cache.h"
#include "core/adverts/video_offer.h"
#include "core/save/cache_game.h"
#include "core/save/server_clock.h"
#include "core/save/sorn_cache_game.h"
#include "core/tables/reward_sheets.h"
#include "engine/base/random.h"
#include "engine/time/calendar.h"
#include "engine/ui/image.h"
#include "tests/support/engine_test.h"
#include "tests/support/sent_requests.h"

namespace korvane {
namespace {

using LuckyWheelTest = support::EngineTest;

std::array<int, 6> Goods() {
  return {CacheGame::GetTotalCoin(),        CacheGame::GetTotalGem(),
          CacheGame::GetTotalEnergy(),      CacheGame::GetTotalItemLife(),
          CacheGame::GetTotalItemPowerUp(), CacheGame::GetTotalItemActiveSkill()};
}

std::array<int, 6> Paid(const LuckyWheelRow& slot) {
  std::array<int, 6> paid{};
  const std::string_view type = slot.nameItem;
  const int at = type.starts_with("Gold") ? 0
                 : type == "Gem"          ? 1
                 : type == "Energy"       ? 2
                 : type == "Life"         ? 3
                 : type == "PowerUp"      ? 4
                                          : 5;
  paid.at(at) = slot.numItem;
  return paid;
}

TEST_F(LuckyWheelTest, ASpinPaysTheSlotChosenAtItsStartOnceEvenIfTheWheelIsClosedHalfWay) {
  LoadScene("Home");
  StepSeconds(1);
  SornCacheGame::SetSpinTickets(40);
  const Ref<Object> wheel = HomeScene::Instance()->popupLuckyWheel;
  int checked = 0;
  for (int spin = 0; spin < 40 && checked < 6; ++spin) {
    const bool closesEarly = spin % 2 == 1;
    CallPopup(wheel, "ShowPopupLuckyWheel");
    Step();
    const std::array<int, 6> before = Goods();
    CallPopup(wheel, "OnclickButtonSpin");
    const int slot = SornCacheGame::GetLuckyWheelPendingSlot();
    ASSERT_GT(slot, 0);
    const LuckyWheelRow& row = LuckyWheelSheet::Get(fmt::format("Slot{}", slot));
    StepSeconds(closesEarly ? 0.5f : 6);
    if (closesEarly) wheel->SetActive(false);
    Step();
    EXPECT_EQ(SornCacheGame::GetLuckyWheelPendingSlot(), 0);
    if (row.nameItem.starts_with("BoxCard")) continue;
    std::array<int, 6> gained = Goods();
    for (size_t at = 0; at < gained.size(); ++at)
      gained[at] -= before[at];
    EXPECT_EQ(gained, Paid(row)) << row.NAME_ID << (closesEarly ? ", closed half-way" : "");
    ++checked;
  }
  EXPECT_EQ(checked, 6);
  EXPECT_EQ(TakeFaults(), "");
}

// A spin's prize goes to the server in the upload that follows it alone, which names the spin's mark: its
// report of gold, gems or energy on its own came to the stored save first, so that another device's login
// between it and the upload took a copy that held the prize and lacked the mark, which then paid it again.
TEST_F(LuckyWheelTest, APrizeGoesToTheServerInItsUploadAlone) {
  LoadScene("Home");
  StepSeconds(1);
  support::SentRequests sent;
  SornCacheGame::SetSpinTickets(40);
  const Ref<Object> wheel = HomeScene::Instance()->popupLuckyWheel;
  int paidInPurse = 0;
  for (int spin = 0; spin < 40 && paidInPurse < 3; ++spin) {
    CallPopup(wheel, "ShowPopupLuckyWheel");
    Step();
    CallPopup(wheel, "OnclickButtonSpin");
    const LuckyWheelRow& row =
        LuckyWheelSheet::Get(fmt::format("Slot{}", SornCacheGame::GetLuckyWheelPendingSlot()));
    sent.Clear();
    StepSeconds(6);
    const std::string_view type = row.nameItem;
    if (!type.starts_with("Gold") && type != "Gem" && type != "Energy") continue;
    ++paidInPurse;
    EXPECT_THAT(sent.Events(), testing::Contains("update_player")) << row.NAME_ID;
    EXPECT_THAT(sent.Events(), testing::Not(testing::Contains("update_resources"))) << row.NAME_ID;
  }
  EXPECT_EQ(paidInPurse, 3);
}

// The free and the video spin come back on every later date, a month later included, whatever its length; on
// the day they were taken they stay taken. A save from before kept only the day of the month, which still
// holds for that day.
TEST_F(LuckyWheelTest, TheDailySpinsComeBackOnEveryLaterDateAMonthLaterIncluded) {
  LoadScene("Home");
  StepSeconds(1);
  const Ref<Object> wheel = HomeScene::Instance()->popupLuckyWheel;
  SornCacheGame::SetAlreadyPurchasePremiumPack(true);
  const auto open = [&](DateTime day) {
    Calendar::Set(day);
    ServerClock::Set(day.Format());
    wheel->SetActive(false);
    CallPopup(wheel, "ShowPopupLuckyWheel");
    Step();
  };
  const auto sprite = [&](std::string_view button) {
    return wheel->FindDescendant(button)->GetComponent<Image>()->Sprite();
  };
  const DateTime taken{2026, 3, 10, 12};
  for (const int later : {0, 1, 28, 30, 31, 365}) {
    open(taken);
    CallPopup(wheel, "OnClickButtonFreeSpin");
    StepSeconds(6);
    CallPopup(wheel, "OnClickButtonVideoSpin");
    StepSeconds(6);
    ASSERT_EQ(sprite("Free"), "btn_free_d");
    open(taken.AddDays(later));
    const bool isNewDay = later > 0;
    EXPECT_EQ(sprite("Free"), isNewDay ? "btn_free" : "btn_free_d") << later << " days later";
    EXPECT_EQ(sprite("Video"), isNewDay ? "btn_video_ads" : "btn_free_d") << later << " days later";
    StepSeconds(6);
  }
  // Both spins were taken on the 10th, by a game that kept the day of the month alone.
  CacheGame::SetDayUseFreeLuckyWheel(10);
  CacheGame::SetDayUseVideoLuckyWheel(10);
  open(taken.AddDays(0.4));
  EXPECT_EQ(sprite("Free"), "btn_free_d");
  EXPECT_EQ(sprite("Video"), "btn_free_d");
  open(taken.AddDays(1));
  EXPECT_EQ(sprite("Free"), "btn_free");
  EXPECT_EQ(sprite("Video"), "btn_video_ads");
  EXPECT_EQ(TakeFaults(), "");
}

// A video spin spends the spin of the server day on which it was asked for: a login during the video that
// brought the next day spent that day's spin instead, and left the one asked for unspent. A copy of the saved
// game taken then, another device's that has spent the new day's spin since, keeps it spent: the day asked
// on, written over it, opened the new day's spin again. One that has spent the day asked on gives no spin, as
// a copy taken during the spin takes it back.
TEST_F(LuckyWheelTest, AVideoSpinSpendsTheDayItWasAskedOnThoughALoginDuringTheVideoBringsTheNext) {
  const struct {
    int copysDay;  // The video spin's day in a copy taken during the video; 0 for none.
    int spent;
    std::string_view button;
    int paid;
  } cases[] = {{0, 20261231, "btn_video_ads", 1},
               {20270101, 20270101, "btn_free_d", 1},
               {20261231, 20261231, "btn_video_ads", 0}};
  const auto spins = [] { return CacheGame::GetNumberDailyQuestAchieved("LuckyWheelEasy"); };
  for (const auto& [copysDay, spent, button, paid] : cases) {
    SCOPED_TRACE(copysDay);
    LoadScene("Home");
    StepSeconds(1);
    ASSERT_TRUE(VideoOffer::IsAvailable());
    SornCacheGame::SetAlreadyPurchasePremiumPack(false);
    CacheGame::SetDayUseVideoLuckyWheel(20261230);
    const Ref<Object> wheel = HomeScene::Instance()->popupLuckyWheel;
    const DateTime asked{2026, 12, 31, 23, 59, 50};
    Calendar::Set(asked);
    ServerClock::Set(asked.Format());
    CallPopup(wheel, "ShowPopupLuckyWheel");
    Step();
    const int before = spins();
    CallPopup(wheel, "OnClickButtonVideoSpin");
    Step();
    ASSERT_TRUE(AdvertCard::IsShowing());
    ServerClock::Set(asked.AddSeconds(15).Format());
    if (copysDay != 0) CacheGame::SetDayUseVideoLuckyWheel(copysDay);
    StepSeconds(12);
    EXPECT_EQ(CacheGame::GetDayUseVideoLuckyWheel(), spent);
    EXPECT_EQ(spins(), before + paid);
    wheel->SetActive(false);
    CallPopup(wheel, "ShowPopupLuckyWheel");
    Step();
    EXPECT_EQ(wheel->FindDescendant("Video")->GetComponent<Image>()->Sprite(), button);
  }
  EXPECT_EQ(TakeFaults(), "");
}

}  // namespace
}  // namespace korvane
