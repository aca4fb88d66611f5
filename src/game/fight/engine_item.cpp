/*
 * Turns the fitted engines into bonuses for the battle. LoadDataStart goes through the slots in a
 * fixed order, applies the main stat of each engine and sorts its passive: into a boost for one of
 * the ship's states, into a field that others read, or straight into the ship. The boost for full
 * health is applied at the end of loading and taken back when a life is lost, while the other two
 * wait for the hub's calls. The hub must have its aircraft before loading, because the stats are
 * written into it.
 */
#include "game/fight/engine_item.h"

#include "core/base_engine.h"
#include "core/save/sorn_cache_game.h"
#include "core/tables/engine_sheets.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "game/fight/items/enemy_drop_item_bonus.h"
#include "game/fight/player_init.h"
#include "game/fight/ships/aircraft.h"

namespace korvane {
namespace {

// Numbered as the engines that have them.
enum class Passive {
  // ApplyPassive casts the number in a row's ID to these values, so a new passive belongs at the
  // end: one put in between would shift those after it.
  DamageWhenDie = 1,
  AttackSpeedWhenDie,
  ScoreWhenFullHp,
  BossDamage,
  ShieldTime,
  MainGunDamage,
  DamageWhenFullHp,
  AttackSpeedWhenFullHp,
  CoinsWhenFullHp,
  GreaterBossDamage,
  ShipSkillTime,
  SecondGunDamage,
  DamageWhenLowLife,
  AttackSpeedWhenLowLife,
  PickupRange,
  FreeSkill,
  WingSkillTime,
  SkillDamage,
};

struct EngineSlot {
  EngineTypeEnum type;
  // The first engine of the type, which the log names when none is fitted.
  std::string_view name;
};

// Two of these scale the skill's power, each rounding down, so the order counts.
constexpr EngineSlot kLoadingOrder[] = {{EngineTypeEnum::EquipmentDropChance, "AdvancedCircuit"},
                                        {EngineTypeEnum::GoldDropChance, "ExtendContainer"},
                                        {EngineTypeEnum::MainGunDamage, "ForcefulArtillery"},
                                        {EngineTypeEnum::ItemDropChance, "ImprovedEnegy"},
                                        {EngineTypeEnum::ActiveSkillDamage, "RadiantCore"},
                                        {EngineTypeEnum::SecondGunDamage, "StrikerGun"}};

constexpr int kMostDeathBonuses = 5;
// A point of the item engine's stat is worth ten percent more power-ups.
constexpr float kItemDropPerPoint = 0.1f;

std::optional<BaseEngine> GetEngineChosenByType(EngineTypeEnum type) {
  const int slot = SornCacheGame::GetEngineChosen(type);
  return slot == 0 ? std::nullopt : SornCacheGame::GetEngineFromList100(type, slot);
}

int StarStat(const BaseEngine& engine, int column) {
  if (engine.StarLevel < 1) return 0;
  return EngineStarStatSheet::Get(engine.Type).AtStar(engine.StarLevel).at(column);
}

}  // namespace

PlayerInit& EngineItem::Hub() const {
  return *GetComponent<PlayerInit>();
}

// The counts of bonuses for lost lives are not reset here, so their limit of five runs across the
// backup ships as well.
void EngineItem::LoadDataStart() {
  // A backup ship is whole, and has its own bonuses for full health until it loses a life. The hub outlives
  // the lost ship, so what it still holds of them is taken back first.
  if (hasLoaded && !isDecrease) Apply({.score = whenFullHp.score, .coins = whenFullHp.coins}, -1);
  // The new ship starts with the bonuses for full health, so its first lost life has to take them
  // back again.
  isDecrease = false;
  EnemyDropItemBonus::ResetData();
  // The passives add to these two, so without the reset a second load would count them twice.
  percentBonusDamageToBoss = timeBonusActiveShield = 0;
  isLowLifeDamageSpent = isLowLifeAttackSpeedSpent = false;
  for (const EngineSlot& slot : kLoadingOrder) {
    const std::optional<BaseEngine> engine = GetEngineChosenByType(slot.type);
    if (!engine) {
      Log::Error("Engine {} null", slot.name);
      continue;
    }
    ApplyMainStat(*engine);
    ApplyPassive(*engine);
  }
  // This waits for the end of the loop, because the passives of several slots can fill the boost.
  Apply(whenFullHp);
  // Set last, since ApplyMainStat reads it to tell the first load, which gives the hub its coin
  // bonus, from a later one.
  hasLoaded = true;
}

void EngineItem::IncreaseAircraftDamageMainWeaponWhenLowLife() {
  // The exchange sets the flag and returns its old value, so repeated calls for the same ship do
  // nothing.
  if (!std::exchange(isLowLifeDamageSpent, true)) Apply({.damage = whenLowLife.damage});
}

void EngineItem::IncreaseAircraftAttackSpeedWhenLowLife() {
  if (!std::exchange(isLowLifeAttackSpeedSpent, true)) Apply({.attackSpeed = whenLowLife.attackSpeed});
}

void EngineItem::DecreaseBonusWhenDie() {
  // The minus sign takes off what loading has put on. A second lost life before the next load
  // finds the flag set and changes nothing.
  if (!std::exchange(isDecrease, true)) Apply(whenFullHp, -1);
}

void EngineItem::IncreaseAircraftDamageMainWeaponWhenDie() {
  // The count rises before the test: the fifth call makes it 5 and still applies, the sixth makes
  // it 6 and does not.
  if (++damageBonusesGiven <= kMostDeathBonuses) Apply({.damage = whenDie.damage});
}

void EngineItem::IncreaseAircraftAttackSpeedMainWeaponWhenDie() {
  if (++attackSpeedBonusesGiven <= kMostDeathBonuses) Apply({.attackSpeed = whenDie.attackSpeed});
}

void EngineItem::ApplyMainStat(const BaseEngine& engine) {
  Aircraft& ship = *Hub().aircraft;
  const int points = StarStat(engine, 0);
  // The sheet holds whole points out of 100, so 15 points become 0.15. The drop chance for engines
  // takes the points as they are.
  const float fraction = points / 100.f;
  switch (engine.Type) {
    case EngineTypeEnum::MainGunDamage:
      return ship.ChangeMainWeaponPowerPercent(fraction);
    case EngineTypeEnum::SecondGunDamage:
      return ship.ChangeSecondWeaponPowerPercent(fraction);
    case EngineTypeEnum::ActiveSkillDamage:
      return ship.RaiseSkillPower(fraction);
    case EngineTypeEnum::EquipmentDropChance:
      return EnemyDropItemBonus::SetBonusDropEngine(points);
    case EngineTypeEnum::ItemDropChance:
      EnemyDropItemBonus::SetBonusDropItemPower(points * kItemDropPerPoint);
      return EnemyDropItemBonus::SetBonusValueDropItemPower(StarStat(engine, 1));
    case EngineTypeEnum::GoldDropChance:
      // The hub keeps its bonus when a backup ship comes in.
      if (!hasLoaded) Hub().ChangeCoinPercentBonus(fraction);
      return EnemyDropItemBonus::SetBonusDropCoin(fraction);
  }
}

void EngineItem::ApplyPassive(const BaseEngine& engine) {
  const EngineRarityStatRow* row = EngineRarityStatSheet::GetDictionary().Find(engine.ID);
  // An engine without a row has no passive, but its main stat has been applied by then.
  if (!row) return;
  Aircraft& ship = *Hub().aircraft;
  const float value = row->At(engine.Rarity);
  const float fraction = value / 100;
  // The passives that raise one figure of a boost for one of the ship's states.
  struct Raise {
    Passive passive;
    // One member pointer picks the boost and the other the figure in it, so a single assignment
    // serves the whole table.
    Boost EngineItem::* when;
    float Boost::* figure;
  };
  static constexpr Raise kRaises[] = {
      {Passive::DamageWhenDie, &EngineItem::whenDie, &Boost::damage},
      {Passive::AttackSpeedWhenDie, &EngineItem::whenDie, &Boost::attackSpeed},
      {Passive::DamageWhenFullHp, &EngineItem::whenFullHp, &Boost::damage},
      {Passive::AttackSpeedWhenFullHp, &EngineItem::whenFullHp, &Boost::attackSpeed},
      {Passive::ScoreWhenFullHp, &EngineItem::whenFullHp, &Boost::score},
      {Passive::CoinsWhenFullHp, &EngineItem::whenFullHp, &Boost::coins},
      {Passive::DamageWhenLowLife, &EngineItem::whenLowLife, &Boost::damage},
      {Passive::AttackSpeedWhenLowLife, &EngineItem::whenLowLife, &Boost::attackSpeed},
  };
  const auto passive = static_cast<Passive>(std::stoi(row->ID));
  for (const Raise& raise : kRaises) {
    if (raise.passive == passive) {
      // Assigned and not added, so loading again for a backup ship leaves the figure as it was.
      this->*raise.when.*raise.figure = fraction;
      return;
    }
  }
  switch (passive) {
    case Passive::BossDamage:
    case Passive::GreaterBossDamage:
      // Two passives feed this figure, so it adds up: values of 10 and 15 give 0.1 + 0.15 = 0.25.
      percentBonusDamageToBoss += fraction;
      break;
    case Passive::ShieldTime:
      timeBonusActiveShield += value;
      break;
    case Passive::ShipSkillTime:
      timeBonusSkillAircraft = value;
      break;
    case Passive::WingSkillTime:
      timeBonusSkillWing = value;
      break;
    case Passive::MainGunDamage:
      ship.ChangeMainWeaponPowerPercent(fraction);
      break;
    case Passive::SecondGunDamage:
      ship.ChangeSecondWeaponPowerPercent(fraction);
      break;
    case Passive::SkillDamage:
      ship.RaiseSkillPower(fraction);
      break;
    case Passive::PickupRange:
      ship.IncreaseRangeCollectItem(fraction);
      break;
    case Passive::FreeSkill:
      isUseSkillAircraftOrWingFree = true;
      percentUseSkillAircraftOrWingFree = value;
      break;
    default:  // the raises above
      break;
  }
}

// The same boost is put on with 1 and taken off with -1, so its figures must not change between
// the two calls, or a remainder would stay in the hub.
void EngineItem::Apply(const Boost& boost, float sign) {
  PlayerInit& hub = Hub();
  if (boost.damage != 0) hub.aircraft->ChangeMainWeaponPowerPercent(sign * boost.damage);
  if (boost.attackSpeed != 0) hub.aircraft->ChangeMainWeaponSpeedGunPercentForever(sign * boost.attackSpeed);
  hub.ChangeScorePercentBonus(sign * boost.score);
  hub.ChangeCoinPercentBonus(sign * boost.coins);
}

REGISTER_COMPONENT(EngineItem);

}  // namespace korvane
