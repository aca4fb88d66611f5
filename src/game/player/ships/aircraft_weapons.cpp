/*
 * Turns weapon levels and bonus factors into the numbers that the guns fire with. An Add method
 * moves a level, reads its row in the ship type's table and writes the result to the fields, the
 * shots or the muzzles. A Change method moves a factor and works the result out again from the
 * same row. Delays between shots are handled apart from this, by scaling the original delays.
 * Levels are held between 0 and the last row of the table.
 */
#include "core/tables/weapon_sheets.h"
#include "engine/base/log.h"
#include "engine/scene/timers.h"
#include "game/fight/battle.h"
#include "game/fight/ships/aircraft.h"
#include "game/fight/ships/muzzle_flashes.h"
#include "game/fight/ships/ship_rows.h"
#include "game/fight/shots/tessar_shoot_set_data.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "online/coop/connect_manager.h"

namespace korvane {
namespace {

constexpr int kLevelsPerBand = 15;
// The second gun's bullets keep their first look up to here.
constexpr int kSecondWeaponBandsFrom = 150;
constexpr float kLeastGunDelayFactor = 0.2f;

int Raised(int level, int amount) {
  // The sum is made in 64 bits, so a huge amount ends at the largest int and does not overflow.
  return static_cast<int>(std::clamp<int64_t>(int64_t{level} + amount, 0, std::numeric_limits<int>::max()));
}

int BandOf(const std::vector<SpriteName>& bands, int level) {
  // Level 44 gives band 2, and a level past the last band keeps the last one. The inner max keeps
  // the upper bound at 0 for an empty list, because clamp needs bounds in order.
  return std::clamp<int>(level / kLevelsPerBand, 0, std::max<int>(std::ssize(bands) - 1, 0));
}

SpriteName SpriteForLevel(const std::vector<SpriteName>& bands, int level) {
  if (bands.empty()) return {};
  return bands[BandOf(bands, level)];
}

void SetBulletSpeed(const std::vector<Ref<TessarShootSetData>>& shots, float speed) {
  for (const Ref<TessarShootSetData>& shot : shots)
    shot->m_bulletSpeed = speed;
}

}  // namespace

void Aircraft::ShootMainWeapon() {
  if (!isUnarmed) mainWeaponUbhShotCtrl->StartShotRoutine();
}

void Aircraft::ShootSecondWeapon() {
  // Below rank S the second gun stays silent, and the call does nothing.
  if (HasSkillRank(Rank::S)) secondWeaponUbhShotCtrl->StartShotRoutine();
}

void Aircraft::StopShootMainWeapon() {
  mainWeaponUbhShotCtrl->StopShotRoutine();
}

void Aircraft::StopShootSecondWeapon() {
  secondWeaponUbhShotCtrl->StopShotRoutine();
}

void Aircraft::StartFxShootMainWeapon() {
  muzzles->Flash();
}

// A negative amount lowers just the main gun's power and quantity, as the other three methods
// ignore it. The change is sent from the power method alone, so one call makes one packet.
void Aircraft::AddWeaponLevels(int amount, bool sendData) {
  AddMainWeaponPowerLevel(amount, sendData);
  AddMainWeaponQuantityLevel(amount);
  AddMainWeaponSpeedLevel(amount);
  AddSecondWeaponPowerLevel(amount);
  AddSecondWeaponSpeedLevel(amount);
}

void Aircraft::AddMainWeaponPowerLevel(int amount, bool sendData) {
  mainWeaponPowerLevel = Raised(mainWeaponPowerLevel, amount);
  // Loading comes first because RowAt also cuts the level to the table's end, and the sprite and
  // the muzzle colour are chosen from that level.
  LoadMainWeaponPowerData();
  mainWeaponSprite = SpriteForLevel(listSpriteMainWeaponBullet, mainWeaponPowerLevel);
  Log::Debug("<color=#00fff9>mainWeaponPowerLevel:{}---indexGetSprite:{}---mainWeaponSprite:{}</color>",
             mainWeaponPowerLevel, BandOf(listSpriteMainWeaponBullet, mainWeaponPowerLevel),
             std::string(mainWeaponSprite));
  muzzles->SetColorBand(mainWeaponPowerLevel / kLevelsPerBand);
  if (sendData && IsMode(Mode::PVP2vs2))
    ConnectManager::SendData(ConnectManager::Packet::AddPowerUp, {}, amount);
  Log::Debug("<color=#00fff9>mainWeaponPowerLevel: {}----mainWeaponPower:{}</color>", mainWeaponPowerLevel,
             mainWeaponPower);
}

void Aircraft::AddMainWeaponQuantityLevel(int amount) {
  mainWeaponQuantityLevel = Raised(mainWeaponQuantityLevel, amount);
  mainWeaponQuantity = RowAt(mainWeaponQuantityLevel).mainweapon_quantity;
  const bool hasGunPerBullet = ShipRow::Of(aircraftType).hasGunPerBullet;
  for (int gun = 0; gun < std::ssize(listMainWeaponUbhSetData); ++gun) {
    TessarShootSetData& shot = *listMainWeaponUbhSetData[gun];
    shot.wayNumFromAircraft = hasGunPerBullet ? 1 : mainWeaponQuantity;
    // On a ship with one gun per bullet, a quantity of 3 and five guns gives guns 0 to 2 one
    // bullet and guns 3 and 4 none. On other ships every shot gets the full quantity.
    shot.m_bulletNum = hasGunPerBullet && gun >= mainWeaponQuantity ? 0 : shot.wayNumFromAircraft;
  }
  muzzles->Arrange(rank, mainWeaponQuantity);
  Log::Debug("<color=#00fff9>mainWeaponQuantityLevel: {}----mainWeaponQuantity:{}</color>",
             mainWeaponQuantityLevel, mainWeaponQuantity);
}

void Aircraft::AddMainWeaponSpeedLevel(int amount) {
  if (amount < 0) return;
  mainWeaponSpeedLevel = Raised(mainWeaponSpeedLevel, amount);
  // The load call inside the log line also writes the new speed to the shots, so it has to stay if
  // the message goes.
  Log::Debug("<color=#00fff9>mainWeaponSpeedLevel: {}----mainWeaponSpeed:{}</color>", mainWeaponSpeedLevel,
             LoadMainWeaponSpeedData(1));
}

void Aircraft::AddSecondWeaponPowerLevel(int amount) {
  if (amount < 0) return;
  secondWeaponPowerLevel = Raised(secondWeaponPowerLevel, amount);
  LoadSecondWeaponPowerData();
  secondWeaponSprite =
      SpriteForLevel(listSpriteSecondWeaponBullet, secondWeaponPowerLevel - kSecondWeaponBandsFrom);
  Log::Debug("<color=#00fff9>secondWeaponPowerLevel: {}----secondWeaponPower:{}</color>",
             secondWeaponPowerLevel, secondWeaponPower);
}

void Aircraft::AddSecondWeaponSpeedLevel(int amount) {
  if (amount < 0) return;
  secondWeaponSpeedLevel = Raised(secondWeaponSpeedLevel, amount);
  Log::Debug("<color=#00fff9>secondWeaponSpeedLevel: {}----secondWeaponSpeed:{}</color>",
             secondWeaponSpeedLevel, LoadSecondWeaponSpeedData(1));
}

void Aircraft::ChangeMainWeaponPowerPercent(float amount) {
  // The bonus is added to the factor and the power is worked out from the table again, so later
  // bonuses do not compound and one can be taken back by its negative.
  mainWeaponPowerPercent += amount;
  LoadMainWeaponPowerData();
  Log::Debug("<color=#00fff9>mainWeaponPowerPercent: {}----mainWeaponPower:{}</color>",
             mainWeaponPowerPercent, mainWeaponPower);
}

void Aircraft::ChangeMainWeaponSpeedPercent(float amount) {
  mainWeaponSpeedPercent += amount;
  Log::Debug("<color=#00fff9>mainWeaponSpeedPercent: {}----mainWeaponSpeed:{}</color>",
             mainWeaponSpeedPercent, LoadMainWeaponSpeedData(mainWeaponSpeedPercent));
}

void Aircraft::ChangeSecondWeaponPowerPercent(float amount) {
  secondWeaponPowerPercent += amount;
  LoadSecondWeaponPowerData();
  Log::Debug("<color=#00fff9>secondWeaponPowerPercent: {}----secondWeaponPower:{}</color>",
             secondWeaponPowerPercent, secondWeaponPower);
}

void Aircraft::ChangeSecondWeaponSpeedPercent(float amount) {
  secondWeaponSpeedPercent += amount;
  Log::Debug("<color=#00fff9>secondWeaponSpeedPercent: {}----secondWeaponSpeed:{}</color>",
             secondWeaponSpeedPercent, LoadSecondWeaponSpeedData(secondWeaponSpeedPercent));
}

void Aircraft::ChangeMainWeaponSpeedGunPercentForever(float amount) {
  mainWeaponSpeedGunPercent = std::max(kLeastGunDelayFactor, mainWeaponSpeedGunPercent - amount);
  // A smaller value means shorter delays, with less effect the lower it gets: 1 gives a factor of
  // 1, 0.8 gives 1/1.2 or about 0.83, and the floor of 0.2 gives about 0.56.
  ScaleMainWeaponDelays(1 / (2 - mainWeaponSpeedGunPercent));
}

void Aircraft::ChangeMainWeaponSpeedGunPercentTimer(float amount, float time) {
  // A larger amount would make the delays negative, so it is refused and no timer starts.
  if (amount > mainWeaponSpeedGunPercent)
    return Log::Error("mainWeaponSpeedGunPercent không được nhỏ hơn 0 ");
  // Works by differences and not by a saved value, so boosts can overlap. From 1, boosts of 0.3
  // and 0.2 lead to 0.7 and 0.5, and as they end in that order to 0.8 and back to 1.
  const auto change = [this](float by) {
    mainWeaponSpeedGunPercent += by;
    ScaleMainWeaponDelays(mainWeaponSpeedGunPercent);
  };
  change(-amount);
  // Real time keeps the boost from lasting longer when the game's clock is slowed.
  AfterSeconds(this, time, [=] { change(amount); }, TimeKind::Real);
}

// Takes the level by reference and lowers it to the last row if it is beyond. The caller's field
// is changed too, so levels gained past the end are not stored up.
const ShipWeaponRow& Aircraft::RowAt(int& level) const {
  const Table<ShipWeaponRow>& levels = WeaponLevelsOf(aircraftType);
  level = std::min(level, levels.size() - 1);
  return levels.Get(level);
}

void Aircraft::LoadMainWeaponPowerData() {
  // The fraction is cut off, not rounded: a factor of 1.25 on a power of 30 gives 37.
  mainWeaponPower = TruncateToInt(mainWeaponPowerPercent * RowAt(mainWeaponPowerLevel).mainweapon_power);
}

void Aircraft::LoadSecondWeaponPowerData() {
  secondWeaponPower =
      TruncateToInt(secondWeaponPowerPercent * RowAt(secondWeaponPowerLevel).secondweapon_power);
}

// Sets the speed on the shots and also returns it. The factor is not remembered, so the last call
// decides the speed.
float Aircraft::LoadMainWeaponSpeedData(float factor) {
  const float speed = RowAt(mainWeaponSpeedLevel).mainweapon_speed * factor;
  SetBulletSpeed(listMainWeaponUbhSetData, speed);
  return speed;
}

float Aircraft::LoadSecondWeaponSpeedData(float factor) {
  const float speed = RowAt(secondWeaponSpeedLevel).secondweapon_speed * factor;
  SetBulletSpeed(listSecondWeaponUbhSetData, speed);
  return speed;
}

void Aircraft::ScaleMainWeaponDelays(float factor) {
  // Starts from the original delays every time, so repeated calls do not build on each other: 0.2
  // seconds at a factor of 0.5 is 0.1 however often it is set. The gun needs at least as many
  // shots as there are originals, or at() throws.
  for (size_t i = 0; i < listMainWeaponSpeedGunOrigi.size(); ++i) {
    mainWeaponUbhShotCtrl->m_shotList.at(i).m_afterDelay = listMainWeaponSpeedGunOrigi[i] * factor;
  }
}

}  // namespace korvane
