// The power of every weapon. A level table holds the levels from 0 up without a gap, so a reader clamps a
// level to the row count minus one.
#pragma once

#include "core/device_types.h"
#include "core/tables/table.h"

namespace korvane {

struct ShipWeaponRow {
  int Key() const { return level; }
  static void Describe(engine::Schema<ShipWeaponRow>& s);

  int level = 0;
  int mainweapon_power = 0;
  int mainweapon_quantity = 0;
  float mainweapon_speed = 0;
  int secondweapon_power = 0;
  float secondweapon_speed = 0;
};
using AirC1BataFDSheet = Sheet<ShipWeaponRow, "AirC1BataFD">;
using AirC1BataFDbSheet = Sheet<ShipWeaponRow, "AirC1BataFDb">;
using AirC2SkyWraithSheet = Sheet<ShipWeaponRow, "AirC2SkyWraith">;
using AirC3FuryOfAresSheet = Sheet<ShipWeaponRow, "AirC3FuryOfAres">;
using AirC6MacBirdSheet = Sheet<ShipWeaponRow, "AirC6MacBird">;
using AirC7TwilightXSheet = Sheet<ShipWeaponRow, "AirC7TwilightX">;
using AirC8StarbombSheet = Sheet<ShipWeaponRow, "AirC8Starbomb">;
using AirC9IceShardSheet = Sheet<ShipWeaponRow, "AirC9IceShard">;
using AirC10ThunderBoltSheet = Sheet<ShipWeaponRow, "AirC10ThunderBolt">;
using AirC11AtomicBlasterSheet = Sheet<ShipWeaponRow, "AirC11AtomicBlaster">;
using AirC12SawBladeSheet = Sheet<ShipWeaponRow, "AirC12SawBlade">;

// A level of a wingman or a wing.
struct WeaponPowerRow {
  int Key() const { return level; }
  static void Describe(engine::Schema<WeaponPowerRow>& s);

  int level = 0;
  int mainweapon_power = 0;
};
using WingM1GaltingSheet = Sheet<WeaponPowerRow, "WingM1Galting">;
using WingM2AutoGaltingSheet = Sheet<WeaponPowerRow, "WingM2AutoGalting">;
using WingM3LazerSheet = Sheet<WeaponPowerRow, "WingM3Lazer">;
using WingM4DoubleGaltingSheet = Sheet<WeaponPowerRow, "WingM4DoubleGalting">;
using WingM5HomingMissileSheet = Sheet<WeaponPowerRow, "WingM5HomingMissile">;
using WingM6SplasherSheet = Sheet<WeaponPowerRow, "WingM6Splasher">;
using WingM7LightningBladeSheet = Sheet<WeaponPowerRow, "WingM7LightningBlade">;
using WingM8CalamitySheet = Sheet<WeaponPowerRow, "WingM8Calamity">;
using WingM9CalamitySheet = Sheet<WeaponPowerRow, "WingM9Calamity">;
using WingOfJustice1Sheet = Sheet<WeaponPowerRow, "WingOfJustice1">;
using WingOfRedemption2Sheet = Sheet<WeaponPowerRow, "WingOfRedemption2">;
using WingOfResolution3Sheet = Sheet<WeaponPowerRow, "WingOfResolution3">;
using WingOfDestruction4Sheet = Sheet<WeaponPowerRow, "WingOfDestruction4">;
using WingOfGrace5Sheet = Sheet<WeaponPowerRow, "WingOfGrace5">;

// The item weapons of one world: the pause between two drops, and the damage of each.
struct DamageBulletItemRow {
  std::string_view Key() const { return NAME_ID; }
  static void Describe(engine::Schema<DamageBulletItemRow>& s);

  std::string NAME_ID;  // "DamageItemWorld3"; world 0 is the tutorial.
  float TimeCoolDown = 0;
  int HomingMissle = 0;
  int LazerBeam = 0;
  int WaveCutter = 0;
  int SuperBomb = 0;
};
using DamageBulletItemSheet = Sheet<DamageBulletItemRow, "DamageBulletItem">;

// The prices or the values of one upgrade of the older shop, by level.
struct ShopUpgradeRow {
  std::string_view Key() const { return NAME_ID; }
  static void Describe(engine::Schema<ShopUpgradeRow>& s);

  std::string NAME_ID;  // "LaserPowerPrice", "MainWeaponPowerValuePlane2".
  unsigned totalLevel = 0;
  std::vector<float> list_PriceValue;
};
using ShopUpgradeSheet = Sheet<ShopUpgradeRow, "ShopUpgrade">;

// The level table of a device. Types that have no device throw.
const Table<ShipWeaponRow>& WeaponLevelsOf(AircraftTypeEnum ship);
const Table<WeaponPowerRow>& WeaponLevelsOf(WingmanTypeEnum wingman);
const Table<WeaponPowerRow>& WeaponLevelsOf(WingTypeEnum wing);

}  // namespace korvane
