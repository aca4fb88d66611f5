// A wing is worn by the ship and has a skill of its own, on the second button of the skill panel. There is
// one class for all five: a type brings its level table, its row of rank bonuses and a template with its
// WingSkill.
#pragma once

#include "core/device_types.h"
#include "core/prelude.h"
#include "engine/scene/event.h"
#include "game/fight/gun_types.h"

namespace korvane {

class PlayerInit;
class WingSkill;
struct WingRankBonus;

class Wing : public Component {
 public:
  // Before its first frame, in which it grants its rank bonuses.
  void InitData(WingTypeEnum type, Rank newRank, Ref<PlayerInit> playerInit);

  WingTypeEnum WingType() const { return wingType; }
  bool HasSkillRank(Rank wanted) const { return rank >= wanted; }

  void AddPowerLevel(int amount);
  // Adds a fraction to a multiplier that starts at 1.
  void ChangePowerPercent(float amount);
  void ChangePowerSecondGunAirCraft(float amount);

  // Uses and cooldown are the skill panel's to check and to count.
  void UseActiveSkill();
  int UsingSkillNumber() const { return usingSkillNumber; }
  float UsingSkillTime() const { return usingSkillTime; }
  float UsingSkillCountdownTime() const { return usingSkillCountdownTime; }
  // Real seconds, with what engines add.
  float SkillDuration() const;
  void ChangeUsingSkillNumber(int amount);
  void ChangeUsingSkillTime(float amount) { usingSkillTime += amount; }
  void ChangeUsingSkillCountdownTime(float amount) { usingSkillCountdownTime += amount; }
  void ChangeTimeSlow(float timeBonus) { timeSlow += timeBonus; }

  void OnStarted() override;
  void OnLateFrame() override;
  static void Describe(Schema<Wing>& s);

  Ref<PlayerInit> playerInitScript;
  int mainWeaponPowerLevel = 0;
  int mainWeaponPower = 0;
  // The ship's ultimate shield fires a burst when it breaks.
  bool isShootActiveShield = false;
  // Seconds for which a missile of the Wing of Grace slows an enemy.
  float timeSlow = 0;
  // The skill panel plays it.
  SoundName soundUseSkill;
  // The new count.
  Event<int> onUsingWingSkillNumberChange;

 private:
  void InitDataByRank();
  void Grant(const WingRankBonus& bonus);
  void LoadMainWeaponPowerData();

  Ref<Object> look;
  Ref<WingSkill> skill;
  WingTypeEnum wingType = WingTypeEnum::WingOfJustice;
  Rank rank = Rank::C;
  float mainWeaponPowerPercent = 1;
  int usingSkillNumber = 0;
  float usingSkillTime = 0;
  float usingSkillCountdownTime = 0;
};

}  // namespace korvane
