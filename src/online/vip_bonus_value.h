// What the player's VIP level is worth. Each level adds to those below it; the values here are those of VIP 0
// until GetVipBonusValue has run.
#pragma once

namespace korvane {

struct VipBonusValue {
  // Works every value out again from the current level.
  static void GetVipBonusValue();

  // Given each day.
  static inline int ticketLuckyWheel = 0;
  static inline int itemLife = 0;
  static inline int itemPowerUp = 0;
  static inline int itemSkill = 0;

  // In battle. Rates are fractions that add to 1.
  static inline float goldDropChangeRate = 0;
  static inline float damePlaneRate = 0;
  static inline float dameDroneRate = 0;
  static inline float dameWingRate = 0;
  static inline int itempPowerUpDrop = 0;  // Power-ups that fall at a level's start.
  static inline int useSkillAirCraftBonus = 0;
  static inline int useSkillWingBonus = 0;
  static inline int useBackUpAircraft = 0;
  static inline int timeBonusVip = 0;  // Seconds more against a clan-war boss.

  static inline int rewardsDailyTask = 0;   // Quest gifts are multiplied by 1 plus this.
  static inline float thirtyDaysBonus = 1;  // Login gifts are multiplied by this.

  // The prices of one lucky box and of ten.
  static inline int SmallGoldCost = 10000;
  static inline int BigGoldCost = 90000;
  static inline int SmallGemCost = 30;
  static inline int BigGemCost = 270;
  static constexpr int SmallEngineCost = 30;
  static constexpr int BigEngineCost = 270;
};

}  // namespace korvane
