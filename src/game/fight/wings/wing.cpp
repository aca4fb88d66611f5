/*
 * Keeps a wing's power, skill uses and skill times, and fills them from the tables of its type.
 * InitData must come before OnStarted, which adds the sheet's base values and then the bonuses up
 * to the wing's rank. Changes of level or multiplier both go through LoadMainWeaponPowerData, so
 * the two always yield one current power. The skill itself runs in WingSkill, which is handed the
 * wing and reads its power and duration back.
 */
#include "game/fight/wings/wing.h"

#include "core/tables/device_sheets.h"
#include "core/tables/weapon_sheets.h"
#include "engine/content/schema.h"
#include "game/fight/engine_item.h"
#include "game/fight/player_init.h"
#include "game/fight/rank_look.h"
#include "game/fight/ships/aircraft.h"
#include "game/fight/ships/ship_look.h"
#include "game/fight/wings/wing_rows.h"
#include "game/fight/wings/wing_skills.h"

namespace korvane {

void Wing::InitData(WingTypeEnum type, Rank newRank, Ref<PlayerInit> playerInit) {
  wingType = type;
  rank = newRank;
  playerInitScript = playerInit;
  RankLook::ShowAll(*object, rank);
}

void Wing::AddPowerLevel(int amount) {
  // Zero passes on purpose of the load below: mainWeaponPower stays 0 until a first call here or
  // to ChangePowerPercent.
  if (amount < 0) return;
  mainWeaponPowerLevel += amount;
  LoadMainWeaponPowerData();
}

void Wing::ChangePowerPercent(float amount) {
  // Fractions add up and do not compound: 0.2 and then 0.1 give 1.3, not 1.32.
  mainWeaponPowerPercent += amount;
  LoadMainWeaponPowerData();
}

void Wing::ChangePowerSecondGunAirCraft(float amount) {
  playerInitScript->aircraft->ChangeSecondWeaponPowerPercent(amount);
}

void Wing::UseActiveSkill() {
  skill->Use(*this);
}

float Wing::SkillDuration() const {
  const Ref<EngineItem> engines = playerInitScript->engineItem;
  // The engines' bonus is added on each reading and never stored, so UsingSkillTime stays without
  // it.
  return usingSkillTime + (engines ? engines->timeBonusSkillWing : 0);
}

void Wing::ChangeUsingSkillNumber(int amount) {
  usingSkillNumber += amount;
  onUsingWingSkillNumberChange.Raise(usingSkillNumber);
}

void Wing::OnStarted() {
  if (HasSkillRank(Rank::C)) InitDataByRank();
}

// It vanishes with a wrecked ship, while a skill that it began runs on.
void Wing::OnLateFrame() {
  look->SetActive(playerInitScript->aircraft->look->object->IsActiveSelf());
}

void Wing::InitDataByRank() {
  const WingRow& row = WingSheet::Get(wingType);
  ChangeUsingSkillNumber(row.using_skill_number);
  ChangeUsingSkillTime(row.using_skill_time);
  ChangeUsingSkillCountdownTime(row.using_skill_cooldown_time);

  // The place in the row decides the rank, so the order of the table matters. A wing of type 1 at
  // rank A takes the first two entries, Cooldown and Life, and one at C takes none.
  int bonusRank = ToInt(Rank::B);
  for (const WingRankBonus& bonus : RankBonusesOf(wingType)) {
    if (HasSkillRank(static_cast<Rank>(bonusRank++))) Grant(bonus);
  }
}

void Wing::Grant(const WingRankBonus& bonus) {
  using Effect = WingRankBonus::Effect;
  switch (bonus.effect) {
    case Effect::Life:
      return playerInitScript->ChangeNumberLife(1);
    case Effect::ShipSkillUse:
      return playerInitScript->aircraft->ChangeUsingSkillNumber(1);
    case Effect::WingSkillUse:
      return ChangeUsingSkillNumber(1);
    case Effect::Cooldown:
      // The rows hold negative seconds here: a cooldown of 60 with -20 becomes 40.
      return ChangeUsingSkillCountdownTime(bonus.amount);
    case Effect::SkillTime:
      return ChangeUsingSkillTime(bonus.amount);
    case Effect::SlowTime:
      return ChangeTimeSlow(bonus.amount);
    case Effect::WingPower:
      return ChangePowerPercent(bonus.amount);
    case Effect::MainGunPower:
      return playerInitScript->aircraft->ChangeMainWeaponPowerPercent(bonus.amount);
    case Effect::SecondGunPower:
      return ChangePowerSecondGunAirCraft(bonus.amount);
    case Effect::ShieldShot:
      isShootActiveShield = true;
  }
}

void Wing::LoadMainWeaponPowerData() {
  const Table<WeaponPowerRow>& levels = WeaponLevelsOf(wingType);
  // The capped level is stored, so levels beyond the table are lost: with 10 rows, level 8 plus 5
  // stays at 9.
  mainWeaponPowerLevel = std::min(mainWeaponPowerLevel, levels.size() - 1);
  // The fraction is cut off, not rounded: 1.2 times 57 is 68.4 and gives 68.
  mainWeaponPower = TruncateToInt(mainWeaponPowerPercent * levels.Get(mainWeaponPowerLevel).mainweapon_power);
}

void Wing::Describe(Schema<Wing>& s) {
  s.Base<Component>().Fields(FIELD(look).Required(), FIELD(skill).Required(), FIELD(soundUseSkill),
                             FIELD(timeSlow));
}
REGISTER_COMPONENT(Wing);

}  // namespace korvane
