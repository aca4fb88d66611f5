/*
 * Turns the upgrade levels bought in the shop into the numbers that the guns use during one level.
 * A level picks one value out of a row of ShopUpgradeSheet, and the results stay in the fields of
 * the singleton. OnCreated sets the ship's name and its power bonus first, because GetValueBullet
 * builds its row keys and levels from them.
 */
#include "game/fight/older_rig/get_data_shop_to_main.h"

#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/tables/weapon_sheets.h"
#include "engine/content/schema.h"
#include "game/fight/battle.h"
#include "game/fight/main_scene.h"

namespace korvane {
namespace {

struct ShopShip {
  std::string_view name;
  int powerBonusPlane = 0;
  int lifeBonusPlane = 0;
};

constexpr ShopShip kShopShips[] = {{"Plane1", 0, 0},     {"Plane2", 1, 0},     {"Plane3", 2, 1},
                                   {"Plane4Noel", 1, 1}, {"Plane5Noel", 2, 2}, {"Plane6", 1, 1},
                                   {"Plane7", 3, 3}};
constexpr int kPremiumLives = 2;

// Types count from 1, so type 3 is kShopShips[2]. Type 0, a negative type or one above 7 gives an
// empty name and no bonuses.
ShopShip ShopShipOf(int type) {
  return type >= 1 && type <= std::ssize(kShopShips) ? kShopShips[type - 1] : ShopShip{};
}

// The key is the four texts joined without separators. Only the upper end is clamped: in a row of
// 5 values, level 7 reads index 4. A negative level or an empty row makes at() throw.
float ValueAt(std::string_view item, std::string_view upgrade, std::string_view plane, int level) {
  const std::string key = fmt::format("{}{}{}{}", item, upgrade, GameContext::VALUE, plane);
  const std::vector<float>& values = ShopUpgradeSheet::Get(key).list_PriceValue;
  return values.at(std::min<int>(level, std::ssize(values) - 1));
}

int PowerOf(std::string_view item, std::string_view gun = "") {
  return TruncateToInt(GetDataShopToMain::GetValueFromShop(item, GameContext::POWER, gun));
}

// An online match gives the same fixed number whatever was bought. Elsewhere the sources add up:
// Plane3 with a shop value of 2, one life-up and the premium pack has 1 + 2 + 1 + 2 = 6.
int LivesWith(const ShopShip& ship) {
  if (MainScene::IsOnlineMatch()) return GameContext::numLifeInitAircraftFirst;
  const int bought =
      TruncateToInt(GetDataShopToMain::GetValueFromShop(GameContext::LIFE, GameContext::QUANTITY));
  return ship.lifeBonusPlane + bought + CacheGame::numLifeUpUse() +
         (SornCacheGame::IsAlreadyPurchasePremiumPack() ? kPremiumLives : 0);
}

}  // namespace

int OlderRigShipType() {
  // Both conditions count: a trial opened for something other than an aircraft still flies the
  // selected ship.
  const bool isOnTrial = IsMode(Mode::TryPlane) &&
                         GameContext::typeOpenPopupFromTry == GameContext::TypeOpenPopupFromTry::Aircraft;
  return isOnTrial ? CacheGame::GetSpaceShipUserTry() : CacheGame::GetSpaceShipUserSelected();
}

float GetDataShopToMain::GetValueFromShop(std::string_view nameItem, std::string_view typeUpgrade,
                                          std::string_view namePlane, int triggerItemPowerDrop,
                                          int valueBonusPlane) {
  const int bought = CacheGame::GetCurrentLvShopUpgrade(nameItem, typeUpgrade);
  return ValueAt(nameItem, typeUpgrade, namePlane, bought + triggerItemPowerDrop + valueBonusPlane);
}

float GetDataShopToMain::GetMainWeaponQuantity(int triggerItemPowerDrop) const {
  // The level comes from the POWER upgrade but the row from QUANTITY. GetValueFromShop uses one
  // upgrade name for both, so it cannot stand in here.
  const int bought = CacheGame::GetCurrentLvShopUpgrade(GameContext::MAIN_WEAPON, GameContext::POWER);
  return ValueAt(GameContext::MAIN_WEAPON, GameContext::QUANTITY, namePlaneUse,
                 bought + triggerItemPowerDrop + totalPowerBonus);
}

void GetDataShopToMain::OnCreated() {
  Singleton::OnCreated();
  GameContext::numItemPowerGet = 0;
  const ShopShip ship = ShopShipOf(OlderRigShipType());
  namePlaneUse = ship.name;
  totalPowerBonus = ship.powerBonusPlane + CacheGame::numItemPowerUpUse();
  lifeQuantity = LivesWith(ship);
  goldDropChance = TruncateToInt(GetValueFromShop(GameContext::GOLD, GameContext::DROP_CHANCE));
  GetValueBullet();
  ShowWingmanChoose();
}

void GetDataShopToMain::GetValueBullet() {
  mainWeaponPower = TruncateToInt(
      GetValueFromShop(GameContext::MAIN_WEAPON, GameContext::POWER, namePlaneUse, 0, totalPowerBonus));
  mainWeaponQuantity = TruncateToInt(GetMainWeaponQuantity(0));
  // Speed goes by the bought level alone; totalPowerBonus raises just the power and quantity
  // above.
  mainWeaponSpeed = GetValueFromShop(GameContext::MAIN_WEAPON, GameContext::SPEED, namePlaneUse);
  laserPower = PowerOf(GameContext::LASER);
  missilePower = PowerOf(GameContext::MISSILE);
  windSlashPower = PowerOf(GameContext::WINDSLASH);
  superWeaponDuration = GetValueFromShop(GameContext::SUPER_WEAPON, GameContext::DURATION);
}

void GetDataShopToMain::ShowWingmanChoose() {
  powerWingman1Galting = PowerOf(GameContext::WINGMAN, "Galting1");
  powerWingman2AutoGalting = PowerOf(GameContext::WINGMAN, "AutoGalting2");
  powerWingman3Laser = PowerOf(GameContext::WINGMAN, "Laser3");
  powerWingman4DouleGalting = PowerOf(GameContext::WINGMAN, "DouleGalting4");
  powerWingman5HomingMissile = PowerOf(GameContext::WINGMAN, "HomingMissile5");
}
REGISTER_COMPONENT(GetDataShopToMain);

}  // namespace korvane
