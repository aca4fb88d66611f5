#include "online/vip_bonus_value.h"

#include <initializer_list>

#include "core/game_context.h"
#include "core/prelude.h"
#include "online/cache_pvp.h"

namespace korvane {
namespace {

template <class T>
struct Step {
  int fromLevel;
  T value;
};

template <class T>
void Pick(T& bonus, int level, std::initializer_list<Step<T>> steps) {
  for (const Step<T>& step : steps) {
    if (level >= step.fromLevel) bonus = step.value;
  }
}

void ApplyLevel(int level) {
  using Bonus = VipBonusValue;
  Pick(Bonus::ticketLuckyWheel, level, {{0, 0}, {2, 1}});
  Pick(Bonus::itemLife, level, {{0, 0}, {1, 1}});
  Pick(Bonus::itemPowerUp, level, {{0, 0}, {1, 1}});
  Pick(Bonus::itemSkill, level, {{0, 0}, {3, 1}});
  Pick(Bonus::goldDropChangeRate, level, {{0, 0}, {1, 0.3f}, {3, 0.6f}, {5, 1}});
  Pick(Bonus::damePlaneRate, level, {{0, 0}, {4, 0.02f}, {6, 0.05f}, {8, 0.1f}, {11, 0.15f}, {13, 0.2f}});
  Pick(Bonus::dameDroneRate, level, {{0, 0}, {5, 0.05f}, {7, 0.1f}, {9, 0.15f}, {13, 0.2f}, {14, 0.3f}});
  Pick(Bonus::dameWingRate, level, {{0, 0}, {12, 0.05f}, {14, 0.1f}});
  Pick(Bonus::itempPowerUpDrop, level, {{0, 0}, {8, 1}, {12, 2}});
  Pick(Bonus::useSkillAirCraftBonus, level, {{0, 0}, {6, 1}});
  Pick(Bonus::useSkillWingBonus, level, {{0, 0}, {11, 1}, {15, 2}});
  Pick(Bonus::useBackUpAircraft, level, {{0, 0}, {4, 1}, {8, 2}});
  Pick(Bonus::timeBonusVip, level, {{0, 0}, {12, 30}, {14, 45}, {15, 60}});
  Pick(Bonus::rewardsDailyTask, level, {{0, 0}, {10, 1}});
  Pick(Bonus::thirtyDaysBonus, level, {{0, 1}, {5, 1.3f}});
  Pick(Bonus::SmallGoldCost, level, {{0, 10000}, {2, 9500}, {9, 9000}});
  Pick(Bonus::BigGoldCost, level, {{0, 90000}, {2, 85500}, {9, 81000}});
  Pick(Bonus::SmallGemCost, level, {{0, 30}, {7, 28}, {11, 26}});
  Pick(Bonus::BigGemCost, level, {{0, 270}, {7, 256}, {11, 243}});
}

}  // namespace

ON_RUN_END {
  ApplyLevel(0);
}

void VipBonusValue::GetVipBonusValue() {
  ApplyLevel(CachePvp::myVip());
  if (useBackUpAircraft > 0) GameContext::CALLING_BACKUP_TIMES = useBackUpAircraft + 1;
}

}  // namespace korvane
