/*
 * Sets up the ship and keeps the counters of its skill. One of the two InitData forms comes first:
 * it hands the guns to the hub and picks the look, and for a ranked ship it also works out the
 * skill's damage. OnStarted then fills in the skill's time, cooldown and uses, from the tables or
 * from the unarmed figures, and grants the rank bonuses through the same Change methods that are
 * open to other code.
 */
#include "game/fight/ships/aircraft.h"

#include "core/tables/device_sheets.h"
#include "engine/base/log.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "game/fight/engine_item.h"
#include "game/fight/player_init.h"
#include "game/fight/ships/muzzle_flashes.h"
#include "game/fight/ships/ship_look.h"
#include "game/fight/ships/ship_rows.h"
#include "game/fight/ships/ship_skill.h"
#include "game/fight/ships/ultimate_shield.h"
#include "game/fight/shots/tessar_shoot_set_data.h"
#include "game/fight/shots/ubh_shot_ctrl.h"

namespace korvane {
namespace {

constexpr int kUnarmedSkillUses = 5;
constexpr float kUnarmedSkillSeconds = 3;
constexpr float kUnarmedCooldown = 30;

}  // namespace

void Aircraft::InitData(AircraftTypeEnum type, Rank newRank) {
  aircraftType = type;
  rank = std::clamp(newRank, Rank::C, Rank::X6);
  PrepareGuns();
  look->Show(type, rank);

  // Ahead of the other rank data, because engines and runes scale it before the ship has started.
  powerGunActiveSkill = AircraftSheet::Get(type).ActiveValueAt(rank);
  // Just the bonus of the ship's own rank is looked at here; skill power listed at a lower rank is
  // not added to it.
  const RankBonus latest = ShipRow::Of(type).BonusAt(rank);
  if (latest.kind == RankBonus::Kind::SkillPower) RaiseSkillPower(latest.amount);
}

// Type and rank keep their defaults and the skill's damage stays as it was. The flag sends
// OnStarted to the constants above instead of the tables.
void Aircraft::InitData() {
  isUnarmed = true;
  PrepareGuns();
  look->ShowUnarmed();
}

void Aircraft::PrepareGuns() {
  // The ship must already hang below its hub, since each shot is given that hub as its owner.
  playerInitScript = object->GetComponentInParent<PlayerInit>();
  playerControllerKorvaneScript = playerInitScript->playerControllerScript;

  using Gun = TypeGunPlayerShotBulletHell;
  const auto own = [this](const std::vector<Ref<TessarShootSetData>>& shots, Gun gun) {
    for (const Ref<TessarShootSetData>& shot : shots)
      shot->SetOwner(playerInitScript, TypePlaneShot::Aircraft, gun);
  };
  const auto shotsOf = [](const Component& part) {
    // Parts that are switched off are included, so that they have an owner by the time they are
    // switched on.
    return part.object->GetComponentsInChildren<TessarShootSetData>(Inactive::Include);
  };
  listMainWeaponUbhSetData = shotsOf(*mainWeaponUbhShotCtrl);
  listSecondWeaponUbhSetData = shotsOf(*secondWeaponUbhShotCtrl);
  own(listMainWeaponUbhSetData, Gun::AircraftMainPower);
  own(listSecondWeaponUbhSetData, Gun::AircraftSecondPower);
  // Shots of the ultimate shield are registered as the second gun's, while those of the skill have
  // a kind of their own.
  own(shotsOf(*ultimateShield), Gun::AircraftSecondPower);
  own(shotsOf(*skill), Gun::ActiveSkillGunPower);

  // Notes each pause as it stands now, in the order of m_shotList. Clearing first keeps the two
  // lists equally long if the guns are prepared again.
  listMainWeaponSpeedGunOrigi.clear();
  for (const auto& entry : mainWeaponUbhShotCtrl->m_shotList) {
    listMainWeaponSpeedGunOrigi.push_back(entry.m_afterDelay);
  }
}

// The hub has counted out the lives by now, so a rank can add to them.
void Aircraft::OnStarted() {
  // Both branches add to the counters rather than assign them, so a change made before the start
  // is kept.
  if (!isUnarmed) return InitDataByRank();
  ChangeUsingSkillTimeStart(kUnarmedSkillSeconds);
  ChangeUsingSkillCountdownTime(kUnarmedCooldown);
  ChangeUsingSkillNumber(kUnarmedSkillUses);
}

void Aircraft::InitDataByRank() {
  const AircraftRow& sheet = AircraftSheet::Get(aircraftType);
  ChangeUsingSkillTimeStart(sheet.using_skill_time);
  ChangeUsingSkillCountdownTime(sheet.using_skill_cooldown_time);
  ChangeUsingSkillNumber(sheet.using_skill_number);
  // The bomber's report of a fight reads its uses from the table beside those that it holds.
  if (aircraftType == AircraftTypeEnum::StarBomb) {
    Log::Debug("Aircraft using_skill_number: {}", sheet.using_skill_number);
    Log::Debug("Aircraft usingSkillNumber: {}", usingSkillNumber);
  }
  // Bonuses add up: the ship gets those of each rank from B to its own, and a ship of rank C gets
  // none.
  for (int reached = ToInt(Rank::B); reached <= ToInt(rank); ++reached) {
    Grant(ShipRow::Of(aircraftType).BonusAt(static_cast<Rank>(reached)));
  }
}

void Aircraft::Grant(const RankBonus& bonus) {
  using enum RankBonus::Kind;
  switch (bonus.kind) {
    case Life:
      return playerInitScript->ChangeNumberLife(static_cast<int>(bonus.amount));
    case MainPower:
      return ChangeMainWeaponPowerPercent(bonus.amount);
    case SecondPower:
      return ChangeSecondWeaponPowerPercent(bonus.amount);
    case SkillUse:
      return ChangeUsingSkillNumber(static_cast<int>(bonus.amount));
    case SkillTime:
      return ChangeUsingSkillTime(bonus.amount);
    case Cooldown:
      return ChangeUsingSkillCountdownTime(bonus.amount);
    case UltimateShield:
      return ActiveUltimateShield();
    case UltimateShieldTime:
      return ChangeTimeActiveUltimateShield(bonus.amount);
    // InitData has already dealt with skill power, so granting it here would count it twice.
    case SkillPower:
    case None:
      return;
  }
}

void Aircraft::UseActiveSkill() {
  skill->Use();
}

void Aircraft::StopTimeScaleSkill() {
  skill->StopSlowDown();
}

float Aircraft::SkillTimeBonus() const {
  // Without engines the bonus is the ship's own seconds alone.
  const Ref<EngineItem> engines = playerInitScript->engineItem;
  return timeBonusUsingSkillTime + (engines ? engines->timeBonusSkillAircraft : 0);
}

void Aircraft::ChangeUsingSkillNumber(int amount) {
  // The count changes before the event, so listeners hear the new one: 3 uses and an amount of 2
  // raise (5, 2).
  usingSkillNumber += amount;
  onUsingSkillNumberChange.Raise(usingSkillNumber, amount);
}

// Each change tells the debug log the base time, which a report of a fight reads beside the bonus.
void Aircraft::ChangeUsingSkillTime(float amount) {
  // Goes into the bonus and leaves the base alone: with a base of 5 and an amount of 2,
  // UsingSkillTime stays 5 and SkillDuration gives 7, plus the engines' seconds.
  timeBonusUsingSkillTime += amount;
  Log::Debug("<color=#00fff9>usingSkillTime:{}</color>", usingSkillTime);
}

void Aircraft::ChangeUsingSkillTimeStart(float amount) {
  usingSkillTime += amount;
  Log::Debug("<color=#00fff9>usingSkillTime:{}</color>", usingSkillTime);
}

void Aircraft::ChangeUsingSkillCountdownTime(float amount) {
  // A shorter cooldown takes a negative amount, and the result stops at 0: 10 with -12 gives 0.
  usingSkillCountdownTime = std::max(0.f, usingSkillCountdownTime + amount);
  Log::Debug("<color=#00fff9>usingSkillCountdownTime:{}</color>", usingSkillCountdownTime);
}

void Aircraft::RaiseSkillPower(float amount) {
  // Raises compound, and the fraction of each gain is dropped: 101 raised by 0.5 gains 50 and
  // becomes 151, and the next 0.5 gains 75.
  powerGunActiveSkill += TruncateToInt(amount * powerGunActiveSkill);
}

void Aircraft::IncreaseRangeCollectItem(float amount) {
  // This compounds too: a radius of 2 raised twice by 0.5 becomes 3, then 4.5.
  rangeColletItem->radius += rangeColletItem->radius * amount;
}

void Aircraft::Describe(Schema<Aircraft>& s) {
  s.Base<Component>().Fields(
      FIELD(mainWeaponUbhShotCtrl).Required(), FIELD(secondWeaponUbhShotCtrl).Required(),
      FIELD(listSpriteMainWeaponBullet), FIELD(listSpriteSecondWeaponBullet), FIELD(muzzles).Required(),
      FIELD(skill).Required(), FIELD(soundUseSkill), FIELD(timeDelaySound), FIELD(look).Required(),
      FIELD(rangeColletItem).Required(), FIELD(shieldReloadObj).Required(), FIELD(superArmor).Required(),
      FIELD(ultimateShield).Required());
  // Play scripts read these.
  s.Fields(FIELD(aircraftType), FIELD(rank), FIELD(mainWeaponPowerLevel), FIELD(mainWeaponPower),
           FIELD(usingSkillNumber), FIELD(aircraftIsStopMove), FIELD(aircraftIsReloading),
           FIELD(aircraftUsingActiveShield), FIELD(aircraftUsingUltimateShield));
  // A script's AddWeaponLevels passes true for sendData, so a 2v2 partner hears of it as well.
  s.Operations(
      OP(UseActiveSkill), OP(ActiveShieldSuperArmor),
      OP_AS("AddWeaponLevels", [](Aircraft& ship, int amount) { ship.AddWeaponLevels(amount, true); }));
}
REGISTER_COMPONENT(Aircraft);

}  // namespace korvane
