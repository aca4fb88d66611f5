// What the equipped engines are worth in battle. Each gives the main stat of its type and the passive of
// its variant. Some of that goes into the ship and the drops at once, some waits for lost lives, and the
// rest is kept here for enemies, bosses and skills to read.
#pragma once

#include "core/prelude.h"

namespace korvane {

class Aircraft;
class PlayerInit;
struct BaseEngine;

class EngineItem : public Component {
 public:
  void LoadDataStart();
  // For a backup ship.
  void ReLoadData() { LoadDataStart(); }

  // Each of these two once for each ship. The hub calls them whenever few lives are left.
  void IncreaseAircraftDamageMainWeaponWhenLowLife();
  void IncreaseAircraftAttackSpeedWhenLowLife();
  // For a lost life. The first takes back the bonuses for full health; the others count five times at most.
  void DecreaseBonusWhenDie();
  void IncreaseAircraftDamageMainWeaponWhenDie();
  void IncreaseAircraftAttackSpeedMainWeaponWhenDie();

  // Fractions that add to 1.
  float percentBonusDamageToBoss = 0;
  float percentBonusDamageToNormalEnemy = 0;
  bool isUseSkillAircraftOrWingFree = false;
  // Out of 100.
  float percentUseSkillAircraftOrWingFree = 0;
  // Seconds.
  float timeBonusActiveShield = 0;
  float timeBonusSkillAircraft = 0;
  float timeBonusSkillWing = 0;

 private:
  // Fractions; a passive that is not fitted is 0.
  struct Boost {
    float damage = 0;
    float attackSpeed = 0;
    float score = 0;
    float coins = 0;
  };

  PlayerInit& Hub() const;
  void ApplyMainStat(const BaseEngine& engine);
  void ApplyPassive(const BaseEngine& engine);
  void Apply(const Boost& boost, float sign = 1);

  Boost whenFullHp;
  Boost whenDie;
  Boost whenLowLife;
  int damageBonusesGiven = 0;
  int attackSpeedBonusesGiven = 0;
  bool isDecrease = false;
  bool isLowLifeDamageSpent = false;
  bool isLowLifeAttackSpeedSpent = false;
  bool hasLoaded = false;
};

}  // namespace korvane
