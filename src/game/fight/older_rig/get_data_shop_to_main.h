// What the older upgrade shop's purchases are worth in one level. It is worked out once, as the level
// opens, for the older rig's guns; the ships of the hangar go by their level tables instead.
#pragma once

#include <string>

#include "core/singleton.h"

namespace korvane {

// The ship on trial, or else the chosen one.
int OlderRigShipType();

class GetDataShopToMain : public Singleton<GetDataShopToMain> {
 public:
  // Both counts are levels on top of those bought. Past the end of the row it gives the last value.
  static float GetValueFromShop(std::string_view nameItem, std::string_view typeUpgrade,
                                std::string_view namePlane = "", int triggerItemPowerDrop = 0,
                                int valueBonusPlane = 0);
  // It goes by the power bought.
  float GetMainWeaponQuantity(int triggerItemPowerDrop) const;

  void OnCreated() override;

  int mainWeaponPower = 0;
  int mainWeaponQuantity = 0;
  float mainWeaponSpeed = 0;
  int laserPower = 0;
  int missilePower = 0;
  int windSlashPower = 0;
  // The shop sells none, so it stays 0.
  int secondaryWeaponPower = 0;
  float superWeaponDuration = 0;
  int lifeQuantity = 0;
  int goldDropChance = 0;

  int powerWingman1Galting = 0;
  int powerWingman2AutoGalting = 0;
  int powerWingman3Laser = 0;
  int powerWingman4DouleGalting = 0;
  int powerWingman5HomingMissile = 0;

  // As the table spells it. Empty for the ships that the shop does not know.
  std::string namePlaneUse;
  // Levels from the ship and from the power-ups taken into the level.
  int totalPowerBonus = 0;

 private:
  void GetValueBullet();
  void ShowWingmanChoose();
};

}  // namespace korvane
