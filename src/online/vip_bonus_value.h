// What the player's VIP level is worth, under the names that the battle, the menus and the shop read. The
// values live in the run's account (Account::vip); these read them.
#pragma once

namespace korvane {

struct VipBonusValue {
  // Works every value out again from the current level.
  static void GetVipBonusValue();

  static int ticketLuckyWheel();
  static int itemLife();
  static int itemPowerUp();
  static int itemSkill();
  static float goldDropChangeRate();
  static float damePlaneRate();
  static float dameDroneRate();
  static float dameWingRate();
  static int itempPowerUpDrop();
  static int useSkillAirCraftBonus();
  static int useSkillWingBonus();
  static int useBackUpAircraft();
  static int timeBonusVip();
  static int rewardsDailyTask();
  static float thirtyDaysBonus();
  static int SmallGoldCost();
  static int BigGoldCost();
  static int SmallGemCost();
  static int BigGemCost();

  // No VIP level changes these.
  static constexpr int SmallEngineCost = 30;
  static constexpr int BigEngineCost = 270;
};

}  // namespace korvane
