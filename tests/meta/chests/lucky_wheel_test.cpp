#include <array>

#include "app/home/home_scene.h"
#include "app/popups/popup_cache.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/tables/reward_sheets.h"
#include "engine/base/random.h"
#include "tests/support/engine_test.h"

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

}  // namespace
}  // namespace korvane
