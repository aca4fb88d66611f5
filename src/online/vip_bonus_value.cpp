/*
 * Turns the VIP level into the bonuses and prices that the getters hand out. GetVipBonusValue()
 * reads the level once, runs it through the step tables and writes the results into the shared
 * account state. The getters only read that state, so after a change of level they give the old
 * values until GetVipBonusValue() runs again.
 */
#include "online/vip_bonus_value.h"

#include <initializer_list>

#include "core/game_context.h"
#include "core/prelude.h"
#include "online/cache_pvp.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// One row of a table: the value holds from this level up to the next row's.
template <class T>
struct Step {
  int fromLevel;
  T value;
};

// The last row that the level reaches wins, so rows must stand in rising order of level. A level
// below the first row leaves the bonus untouched; the rows for level 0 thus also clear what a
// higher level had set. T comes from the bonus alone, which lets a table for a float hold a plain
// 0 or 1.
template <class T>
void Pick(T& bonus, int level, std::initializer_list<Step<T>> steps) {
  for (const Step<T>& step : steps) {
    if (level >= step.fromLevel) bonus = step.value;
  }
}

// Each value is the one of the highest step at or below the level.
void ApplyLevel(VipBonuses& vip, int level) {
  Pick(vip.ticketLuckyWheel, level, {{0, 0}, {2, 1}});
  Pick(vip.itemLife, level, {{0, 0}, {1, 1}});
  Pick(vip.itemPowerUp, level, {{0, 0}, {1, 1}});
  Pick(vip.itemSkill, level, {{0, 0}, {3, 1}});
  // At level 4 the rows for 0, 1 and 3 apply in turn and leave 0.6; the row for 5 is not reached.
  Pick(vip.goldDropChangeRate, level, {{0, 0}, {1, 0.3f}, {3, 0.6f}, {5, 1}});
  Pick(vip.damePlaneRate, level, {{0, 0}, {4, 0.02f}, {6, 0.05f}, {8, 0.1f}, {11, 0.15f}, {13, 0.2f}});
  Pick(vip.dameDroneRate, level, {{0, 0}, {5, 0.05f}, {7, 0.1f}, {9, 0.15f}, {13, 0.2f}, {14, 0.3f}});
  Pick(vip.dameWingRate, level, {{0, 0}, {12, 0.05f}, {14, 0.1f}});
  Pick(vip.itempPowerUpDrop, level, {{0, 0}, {8, 1}, {12, 2}});
  Pick(vip.useSkillAirCraftBonus, level, {{0, 0}, {6, 1}});
  Pick(vip.useSkillWingBonus, level, {{0, 0}, {11, 1}, {15, 2}});
  Pick(vip.useBackUpAircraft, level, {{0, 0}, {4, 1}, {8, 2}});
  Pick(vip.timeBonusVip, level, {{0, 0}, {12, 30}, {14, 45}, {15, 60}});
  Pick(vip.rewardsDailyTask, level, {{0, 0}, {10, 1}});
  // Starts from 1 where the other bonuses start from 0.
  Pick(vip.thirtyDaysBonus, level, {{0, 1}, {5, 1.3f}});
  // Prices fall as the level rises. Each big gold price is nine times the small one, as 85500 is
  // to 9500.
  Pick(vip.SmallGoldCost, level, {{0, 10000}, {2, 9500}, {9, 9000}});
  Pick(vip.BigGoldCost, level, {{0, 90000}, {2, 85500}, {9, 81000}});
  // The gem prices do not keep that ratio: 28 goes with 256, so each table needs its own edit.
  Pick(vip.SmallGemCost, level, {{0, 30}, {7, 28}, {11, 26}});
  Pick(vip.BigGemCost, level, {{0, 270}, {7, 256}, {11, 243}});
}

}  // namespace

// Not an answer's handler, but the one place that works the bonuses out; see tools/layering.sh.
void VipBonusValue::GetVipBonusValue() {
  VipBonuses& bonuses = Online::Edit().account.vip;
  ApplyLevel(bonuses, CachePvp::myVip());
  // One more than the bonus: 2 from level 4, 3 from level 8. At a bonus of 0 the count is left as
  // it stands.
  if (bonuses.useBackUpAircraft > 0) GameContext::CALLING_BACKUP_TIMES = bonuses.useBackUpAircraft + 1;
}

int VipBonusValue::ticketLuckyWheel() {
  return Online().account.vip.ticketLuckyWheel;
}

int VipBonusValue::itemLife() {
  return Online().account.vip.itemLife;
}

int VipBonusValue::itemPowerUp() {
  return Online().account.vip.itemPowerUp;
}

int VipBonusValue::itemSkill() {
  return Online().account.vip.itemSkill;
}

float VipBonusValue::goldDropChangeRate() {
  return Online().account.vip.goldDropChangeRate;
}

float VipBonusValue::damePlaneRate() {
  return Online().account.vip.damePlaneRate;
}

float VipBonusValue::dameDroneRate() {
  return Online().account.vip.dameDroneRate;
}

float VipBonusValue::dameWingRate() {
  return Online().account.vip.dameWingRate;
}

int VipBonusValue::itempPowerUpDrop() {
  return Online().account.vip.itempPowerUpDrop;
}

int VipBonusValue::useSkillAirCraftBonus() {
  return Online().account.vip.useSkillAirCraftBonus;
}

int VipBonusValue::useSkillWingBonus() {
  return Online().account.vip.useSkillWingBonus;
}

// The bare bonus, 0 to 2, without the one added for CALLING_BACKUP_TIMES.
int VipBonusValue::useBackUpAircraft() {
  return Online().account.vip.useBackUpAircraft;
}

int VipBonusValue::timeBonusVip() {
  return Online().account.vip.timeBonusVip;
}

int VipBonusValue::rewardsDailyTask() {
  return Online().account.vip.rewardsDailyTask;
}

float VipBonusValue::thirtyDaysBonus() {
  return Online().account.vip.thirtyDaysBonus;
}

int VipBonusValue::SmallGoldCost() {
  return Online().account.vip.SmallGoldCost;
}

int VipBonusValue::BigGoldCost() {
  return Online().account.vip.BigGoldCost;
}

int VipBonusValue::SmallGemCost() {
  return Online().account.vip.SmallGemCost;
}

int VipBonusValue::BigGemCost() {
  return Online().account.vip.BigGemCost;
}

}  // namespace korvane
