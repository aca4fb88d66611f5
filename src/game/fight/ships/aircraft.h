// The player's ship in a level. There is one class for all ten: a type brings its level table, its row in
// ship_rows.cpp and its template. aircraft.cpp has the set-up and the skill's counters,
// aircraft_weapons.cpp the guns and their levels, aircraft_defence.cpp shields and hits, and
// aircraft_items.cpp the weapons that pickups lend.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "core/device_types.h"
#include "core/prelude.h"
#include "engine/scene/event.h"
#include "game/fight/gun_types.h"

namespace engine {
class CircleCollider;
}

namespace korvane {

class AirCraftUltimateShield;
class LaserGunAirCraft;
class MuzzleFlashes;
class PlayerController;
class PlayerInit;
class ShipLook;
class ShipSkill;
class TessarShootSetData;
class UbhShotCtrl;
struct RankBonus;
struct ShipWeaponRow;

// Each can hold up the ship's active shield, which lasts until the last of them has ended.
enum class ShieldSource { SuperArmor, ShipSkill, WingSkill };

class Aircraft : public Component {
 public:
  void InitData(AircraftTypeEnum type, Rank newRank);
  // As the unarmed craft of the extra modes that are fought with drones or a wing.
  void InitData();
  bool IsUnarmed() const { return isUnarmed; }

  AircraftTypeEnum AircraftType() const { return aircraftType; }
  bool HasSkillRank(Rank wanted) const { return rank >= wanted; }

  // Guns. The second fires from rank S on.
  void ShootMainWeapon();
  void ShootSecondWeapon();
  void StopShootMainWeapon();
  void StopShootSecondWeapon();
  void StartFxShootMainWeapon();

  // All five levels at once, as a power-up does. With sendData a 2v2 partner is told.
  void AddWeaponLevels(int amount, bool sendData);
  void AddMainWeaponPowerLevel(int amount, bool sendData);
  void AddMainWeaponQuantityLevel(int amount);
  void AddMainWeaponSpeedLevel(int amount);
  void AddSecondWeaponPowerLevel(int amount);
  void AddSecondWeaponSpeedLevel(int amount);

  // These add a fraction to a multiplier that starts at 1.
  void ChangeMainWeaponPowerPercent(float amount);
  void ChangeMainWeaponSpeedPercent(float amount);
  void ChangeSecondWeaponPowerPercent(float amount);
  void ChangeSecondWeaponSpeedPercent(float amount);
  // These shorten the pause between volleys; `time` is real seconds.
  void ChangeMainWeaponSpeedGunPercentForever(float amount);
  void ChangeMainWeaponSpeedGunPercentTimer(float amount, float time);

  // The skill. Uses and cooldown are the skill panel's to check and to count.
  void UseActiveSkill();
  void StopTimeScaleSkill();
  int UsingSkillNumber() const { return usingSkillNumber; }
  float UsingSkillTime() const { return usingSkillTime; }
  float UsingSkillCountdownTime() const { return usingSkillCountdownTime; }
  // Seconds that rank and engines add to UsingSkillTime, and the sum of the two.
  float SkillTimeBonus() const;
  float SkillDuration() const { return usingSkillTime + SkillTimeBonus(); }
  void ChangeUsingSkillNumber(int amount);
  void ChangeUsingSkillTime(float amount);
  void ChangeUsingSkillTimeStart(float amount);
  void ChangeUsingSkillCountdownTime(float amount);
  // By a fraction of what it is now, rounded down.
  void RaiseSkillPower(float amount);

  void IncreaseRangeCollectItem(float amount);

  // Shields.
  // By any of them, or while it recovers from a lost life.
  bool IsShielded() const;
  void SetActiveShield(ShieldSource source, bool isUp);
  void ActiveShieldSuperArmor();
  void ActiveUltimateShield();
  void HideUltimateShield();
  void HideUltimateShieldFromServer();
  void ActiveShieldFromServer();
  void ChangeTimeActiveUltimateShield(float time);

  // For beams and blasts, which look for the ship themselves: breaks the ultimate shield or costs a life,
  // unless the ship is protected. Any collider but a ship's is passed over. A beam that does not spend the
  // ultimate shield is simply held off by it.
  static void HitByBeam(const Collider& hit, bool spendsUltimateShield = true);
  void HitByBeam(bool spendsUltimateShield = true);

  // Item weapons. The pickup sets the damage first.
  void ShotHeatMissileGun();
  void ShotWaveCutterGun();
  void ShotLaserBeam();
  void SuperBoom();

  void OnStarted() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  static void Describe(Schema<Aircraft>& s);

  Ref<PlayerInit> playerInitScript;
  Ref<PlayerController> playerControllerKorvaneScript;
  AircraftTypeEnum aircraftType = AircraftTypeEnum::BataFD;
  Rank rank = Rank::C;

  // It ignores the finger and refuses its skill.
  bool aircraftIsStopMove = true;
  // Under any of these three it ignores hits. The second is written by SetActiveShield.
  bool aircraftIsReloading = false;
  bool aircraftUsingActiveShield = false;
  bool aircraftUsingUltimateShield = false;

  int mainWeaponPowerLevel = 0;
  int mainWeaponPower = 0;
  int mainWeaponQuantity = 0;
  SpriteName mainWeaponSprite;
  int secondWeaponPower = 0;
  SpriteName secondWeaponSprite;
  int powerGunActiveSkill = 0;
  float timeBonusUsingSkillTime = 0;

  int damageHeatMissile = 0;
  int damageLaserBeam = 0;
  int damageWaveCutter = 0;
  int damageSuperBoom = 0;

  // The new count, and by how much it changed.
  Event<int, int> onUsingSkillNumberChange;
  // The skill panel plays it, that many seconds after the press.
  SoundName soundUseSkill;
  float timeDelaySound = 0;

  Ref<ShipLook> look;
  Ref<Object> shieldReloadObj;
  // Pickups that touch it are drawn to the ship.
  Ref<CircleCollider> rangeColletItem;

 private:
  void PrepareGuns();
  void InitDataByRank();
  void Grant(const RankBonus& bonus);

  // Lowers the level to the table's last, if it is beyond it.
  const ShipWeaponRow& RowAt(int& level) const;
  void LoadMainWeaponPowerData();
  void LoadSecondWeaponPowerData();
  // They return the bullets' new speed.
  float LoadMainWeaponSpeedData(float factor);
  float LoadSecondWeaponSpeedData(float factor);
  void ScaleMainWeaponDelays(float factor);

  void BreakUltimateShield(std::function<void()> onBroken);
  void FireItemGun(Ref<UbhShotCtrl>& gun, const Template& original);
  bool MayFireItems() const;

  Ref<UbhShotCtrl> mainWeaponUbhShotCtrl;
  Ref<UbhShotCtrl> secondWeaponUbhShotCtrl;
  std::vector<Ref<TessarShootSetData>> listMainWeaponUbhSetData;
  std::vector<Ref<TessarShootSetData>> listSecondWeaponUbhSetData;
  // One for each band of weapon levels.
  std::vector<SpriteName> listSpriteMainWeaponBullet;
  std::vector<SpriteName> listSpriteSecondWeaponBullet;
  Ref<MuzzleFlashes> muzzles;
  Ref<ShipSkill> skill;
  Ref<Object> superArmor;
  Ref<AirCraftUltimateShield> ultimateShield;

  Ref<UbhShotCtrl> heatMissileUbhShotCtrl;
  Ref<UbhShotCtrl> waveCutterUbhShotCtrl;
  Ref<LaserGunAirCraft> laserBeamAirCraft;

  int mainWeaponQuantityLevel = 0;
  int mainWeaponSpeedLevel = 0;
  int secondWeaponPowerLevel = 0;
  int secondWeaponSpeedLevel = 0;
  float mainWeaponPowerPercent = 1;
  float mainWeaponSpeedPercent = 1;
  float secondWeaponPowerPercent = 1;
  float secondWeaponSpeedPercent = 1;
  float mainWeaponSpeedGunPercent = 1;
  std::vector<float> listMainWeaponSpeedGunOrigi;

  int usingSkillNumber = 0;
  float usingSkillTime = 0;
  float usingSkillCountdownTime = 0;
  float timeActiveUltimateShieldLoop = 120;
  std::array<bool, 3> activeShields{};
  Subscription shieldBreaking;
  bool isUnarmed = false;
};

}  // namespace korvane
