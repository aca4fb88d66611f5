/*
 * Works out a drone's gun power from its type, rank and level, and runs its timed reactions.
 * InitData must come before the start, when Equip grants the rank skills and arms the guns.
 * Changes of level or multiplier end in LoadMainWeaponPowerData, which computes the power afresh
 * from the level table. Overcharge and revenge take effect at once and leave behind a delayed call
 * that undoes them.
 */
#include "game/fight/wingmen/wingman.h"

#include "core/tables/weapon_sheets.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "game/fight/player_init.h"
#include "game/fight/rank_look.h"
#include "game/fight/ships/aircraft.h"
#include "game/fight/wingmen/wingman_guns.h"
#include "game/fight/wingmen/wingman_move.h"
#include "game/fight/wingmen/wingman_rows.h"

namespace korvane {
namespace {

constexpr size_t kLevelsPerBulletSprite = 30;

// None for the types that fly alone.
WingmanTypeEnum PartnerOf(WingmanTypeEnum type) {
  if (type == WingmanTypeEnum::Calamity) return WingmanTypeEnum::Salvation;
  if (type == WingmanTypeEnum::Salvation) return WingmanTypeEnum::Calamity;
  return WingmanTypeEnum::None;
}

// A level past the last tier takes the last. An entry that is not set leaves the sprite as it was.
size_t ChooseBulletSprite(const std::vector<SpriteName>& tiers, int level, SpriteName& sprite) {
  // Levels 0 to 29 give tier 0 and 30 to 59 tier 1. With three tiers, level 95 gives 3 and is cut
  // to 2. The list must not be empty, or there is no last tier to fall back on.
  size_t tier = level / kLevelsPerBulletSprite;
  if (tier >= tiers.size()) {
    Log::Debug("indexGetValue get Sprite Bullet quá count ");
    tier = tiers.size() - 1;
  }
  if (!tiers[tier].empty()) sprite = tiers[tier];
  return tier;
}

}  // namespace

void Wingman::InitData(WingmanTypeEnum type, Rank newRank, TypePlaneShot slot) {
  wingmanType = type;
  rank = newRank;
  typeWingmanShotBulletHell = slot;
  playerInitScript = object->GetComponentInParent<WingmanMove>()->playerInitIns;
  RankLook::ShowAll(*object, rank);
}

void Wingman::ReloadData() {
  // Must come before the multiplier is reset. An overcharge of 0.5 that ended after the reset
  // would pull the fresh 1 down to 0.5.
  EndReactions();
  // The blade alone builds on the power that it had.
  if (wingmanType != WingmanTypeEnum::LightningBlade) mainWeaponPowerPercent = 1;
  LoadMainWeaponPowerData();
  Equip();
}

bool Wingman::IsInPair() const {
  // Two drones of one type are no pair: Calamity needs Salvation on the other side.
  const Ref<Wingman> other =
      playerInitScript->leftWingman == this ? playerInitScript->rightWingman : playerInitScript->leftWingman;
  return other && other->wingmanType == PartnerOf(wingmanType);
}

void Wingman::AddPowerLevel(int amount) {
  // An amount of 0 passes, and still loads the power for the present level.
  if (amount < 0) return;
  mainWeaponPowerLevel += amount;
  LoadMainWeaponPowerData();
  Log::Debug("<color=#00c336>Wingman: mainWeaponPowerLevel: {}----mainWeaponPower:{}</color>",
             mainWeaponPowerLevel, mainWeaponPower);
}

void Wingman::ChangeMainWeaponPowerPercent(float amount) {
  mainWeaponPowerPercent += amount;
  LoadMainWeaponPowerData();
  Log::Debug("<color=#00c336>Wingman: mainWeaponPowerPercent: {}----mainWeaponPower:{}</color>",
             mainWeaponPowerPercent, mainWeaponPower);
}

void Wingman::ShootMainWeapon() {
  gun->WingmanStartShoot();
  if (IsInPair()) extraGun->WingmanStartShoot();
}

void Wingman::StopShootMainWeapon() {
  gun->WingmanStopShoot();
  // Does not ask for the pair, so the extra gun also falls silent if the other drone has changed
  // since the shooting began.
  if (extraGun) extraGun->WingmanStopShoot();
}

void Wingman::OverCharge_ChangePowerDrone() {
  ChangeMainWeaponPowerPercent(overcharge.amount);
  // The end takes back the amount captured here, even if a grant has raised the overcharge since.
  // Overlapping uses add up: with 0.2 each, the multiplier goes from 1 to 1.4, and each end
  // returns its own 0.2.
  ShowReaction(overcharge.seconds,
               [this, amount = overcharge.amount] { ChangeMainWeaponPowerPercent(-amount); });
}

void Wingman::Revenge() {
  // A second loss during a revenge neither restarts nor prolongs it. The pace is set, not added
  // to, so the first end would cut a second one short.
  if (std::exchange(isTakingRevenge, true)) return;
  // After many backup ships the amount passes 1, and there is no pause left to shorten.
  if (revenge.amount <= 1) SetGunPace(1 - revenge.amount);
  ShowReaction(revenge.seconds, [this] {
    isTakingRevenge = false;
    SetGunPace(1);
  });
}

void Wingman::Equip() {
  // The skills come before Arm, because a gun may copy the drone's power when it is armed.
  InitDataByRank();
  gun->Arm(*this, typeWingmanShotBulletHell);
  if (!extraGun) return;
  const bool isLeft = typeWingmanShotBulletHell == TypePlaneShot::LeftWingman;
  extraGun->Arm(*this, isLeft ? TypePlaneShot::LeftWingmanExtra : TypePlaneShot::RightWingmanExtra);
}

void Wingman::InitDataByRank() {
  // The row is ordered by rank: its first skill needs C and each further one the next rank up. A
  // drone one rank above C gets the first two.
  int skillRank = ToInt(Rank::C);
  for (const WingmanRankSkill& skill : RankSkillsOf(wingmanType)) {
    if (HasSkillRank(static_cast<Rank>(skillRank++))) Grant(skill);
  }
}

void Wingman::Grant(const WingmanRankSkill& skill) {
  using Effect = WingmanRankSkill::Effect;
  // Read at each grant, so the skills go to the ship that the player has at that moment.
  const Ref<Aircraft> ship = playerInitScript->aircraft;
  switch (skill.effect) {
    case Effect::Overcharged:
      // Only adds to what the reaction will do; nothing changes until OverCharge_ChangePowerDrone
      // runs.
      return overcharge.Add(skill.amount, skill.seconds);
    case Effect::SupportFire:
      return ChangeMainWeaponPowerPercent(skill.amount);
    case Effect::Revenge:
      return revenge.Add(skill.amount, skill.seconds);
    case Effect::UltraShell:
      Log::Error("{}/ChangePowerMainGunAircraft Before : {}", object->name, ship->mainWeaponPower);
      ship->ChangeMainWeaponPowerPercent(skill.amount);
      return Log::Error("{}/ChangePowerMainGunAircraft After : {}", object->name, ship->mainWeaponPower);
    case Effect::SupplyPower:
      return ship->ChangeSecondWeaponPowerPercent(skill.amount);
    case Effect::HiddenPower:
      return ship->RaiseSkillPower(skill.amount);
    case Effect::FastCooldown:
      return ship->ChangeUsingSkillCountdownTime(skill.seconds);
    case Effect::ShieldSuperCharger:
      return ship->ChangeTimeActiveUltimateShield(skill.seconds);
    case Effect::GoldSurge:
      return playerInitScript->ChangeCoinPercentBonus(skill.amount);
    case Effect::ScoreBoost:
      return playerInitScript->ChangeScorePercentBonus(skill.amount);
    case Effect::TrueBlade:
      return gun->GetComponent<Wingman7LightningBlade>()->Lengthen();
    case Effect::PairLook:
      // Decided at the grant, so the other drone must already be in its place.
      return pairLook->SetActive(IsInPair());
  }
}

void Wingman::LoadMainWeaponPowerData() {
  const Table<WeaponPowerRow>& levels = WeaponLevelsOf(wingmanType);
  // The cut level is stored, so levels beyond the table are lost: with 100 rows, 98 plus 5 becomes
  // 99.
  mainWeaponPowerLevel = std::min(mainWeaponPowerLevel, levels.size() - 1);
  // Always computed from the table's row, so repeated changes gather no rounding error. The
  // fraction is dropped: 1.25 times 10 gives 12.
  mainWeaponPower = TruncateToInt(mainWeaponPowerPercent * levels.Get(mainWeaponPowerLevel).mainweapon_power);
  // The extra gun takes the partner type's table at this drone's own level, and the multiplier
  // does not touch it.
  if (extraGun)
    mainWeaponPowerExtra = WeaponLevelsOf(PartnerOf(wingmanType)).Get(mainWeaponPowerLevel).mainweapon_power;
  // The types that show no bolts of their own have no tiers.
  if (listSpriteMainWeaponBullet.empty()) return;
  const size_t tier = ChooseBulletSprite(listSpriteMainWeaponBullet, mainWeaponPowerLevel, mainWeaponSprite);
  if (extraGun && !listSpriteMainWeaponBulletExtra.empty())
    ChooseBulletSprite(listSpriteMainWeaponBulletExtra, mainWeaponPowerLevel, mainWeaponSpriteExtra);
  Log::Debug("<color=#00c336>mainWeaponPowerLevel:{}---indexGetSprite:{}---mainWeaponSprite:{}</color>",
             mainWeaponPowerLevel, tier, std::string(mainWeaponSprite));
}

void Wingman::SetGunPace(float percent) {
  gun->SetPace(percent);
  if (extraGun) extraGun->SetPace(percent);
}

// Reactions share one effect, so the first to end hides it.
void Wingman::ShowReaction(float seconds, std::function<void()> end) {
  effectDrone->SetActive(true);
  // Drops the reactions that are over, so the list does not grow with every use of the skill.
  std::erase_if(reactionEnds, [](const Tween& pending) { return !pending.IsActive(); });
  const auto finish = [this, end = std::move(end)] {
    effectDrone->SetActive(false);
    end();
  };
  // Real time, so slowed game time does not stretch a reaction.
  reactionEnds.push_back(Tweens::DelayedCall(this, seconds, finish).InRealTime());
}

// The pending calls are completed, not dropped, since it is their end that gives back the power
// and the pace. The list is emptied before the first of them runs.
void Wingman::EndReactions() {
  for (const Tween& pending : std::exchange(reactionEnds, {}))
    pending.Complete();
}

void Wingman::Describe(Schema<Wingman>& s) {
  s.Base<Component>().Fields(FIELD(gun).Required(), FIELD(extraGun), FIELD(pairLook),
                             FIELD(effectDrone).Required());
  s.Fields(FIELD(listSpriteMainWeaponBullet), FIELD(listSpriteMainWeaponBulletExtra));
}
REGISTER_COMPONENT(Wingman);

}  // namespace korvane
