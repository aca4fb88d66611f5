/*
 * Leads from a device type to its table of weapon levels, and lists the columns of the weapon and
 * shop rows. The WeaponLevelsOf overloads fetch tables through GetDictionary, so asking for one
 * may read its file first. Each gives a reference to the sheet's own static table, not a copy. The
 * Describe methods name the key column first, which the expansion of curves depends on, as it
 * writes the key into the first column.
 */
#include "core/tables/weapon_sheets.h"

#include <fmt/core.h>

#include <stdexcept>

#include "core/prelude.h"
#include "engine/content/schema.h"

namespace korvane {

// The numbers in the sheet names are labels and need not match the enum's values.
// AirC1BataFDbSheet has the same row type but is not reached from here, so code that needs it must
// name it.
const Table<ShipWeaponRow>& WeaponLevelsOf(AircraftTypeEnum ship) {
  switch (ship) {
    case AircraftTypeEnum::BataFD:
      return AirC1BataFDSheet::GetDictionary();
    case AircraftTypeEnum::SkyWraith:
      return AirC2SkyWraithSheet::GetDictionary();
    case AircraftTypeEnum::FuryOfAres:
      return AirC3FuryOfAresSheet::GetDictionary();
    case AircraftTypeEnum::MacBird:
      return AirC6MacBirdSheet::GetDictionary();
    case AircraftTypeEnum::TwilightX:
      return AirC7TwilightXSheet::GetDictionary();
    case AircraftTypeEnum::StarBomb:
      return AirC8StarbombSheet::GetDictionary();
    case AircraftTypeEnum::IceShard:
      return AirC9IceShardSheet::GetDictionary();
    case AircraftTypeEnum::ThunderBolt:
      return AirC10ThunderBoltSheet::GetDictionary();
    case AircraftTypeEnum::AtomicBlaster:
      return AirC11AtomicBlasterSheet::GetDictionary();
    case AircraftTypeEnum::SawBlade:
      return AirC12SawBladeSheet::GetDictionary();
    // A type added to the enum lands here until it has a case. The content check calls this for
    // each type it is not told to skip, so a new type needs either a case here or a place in that
    // list.
    default:
      throw std::out_of_range(fmt::format("No ship has the type {}", static_cast<int>(ship)));
  }
}

const Table<WeaponPowerRow>& WeaponLevelsOf(WingmanTypeEnum wingman) {
  switch (wingman) {
    case WingmanTypeEnum::GatlingGun:
      return WingM1GaltingSheet::GetDictionary();
    case WingmanTypeEnum::AutoGatlingGun:
      return WingM2AutoGaltingSheet::GetDictionary();
    case WingmanTypeEnum::Lazer:
      return WingM3LazerSheet::GetDictionary();
    case WingmanTypeEnum::DoubleGalting:
      return WingM4DoubleGaltingSheet::GetDictionary();
    case WingmanTypeEnum::HomingMissile:
      return WingM5HomingMissileSheet::GetDictionary();
    case WingmanTypeEnum::Splasher:
      return WingM6SplasherSheet::GetDictionary();
    case WingmanTypeEnum::LightningBlade:
      return WingM7LightningBladeSheet::GetDictionary();
    case WingmanTypeEnum::Calamity:
      return WingM8CalamitySheet::GetDictionary();
    // This type's table bears the name of its partner, Calamity. The content check holds the two
    // tables to the same number of levels.
    case WingmanTypeEnum::Salvation:
      return WingM9CalamitySheet::GetDictionary();
    default:
      throw std::out_of_range(fmt::format("No wingman has the type {}", static_cast<int>(wingman)));
  }
}

// Wings share the row type of the wingmen, so the enum passed in is what selects this overload. A
// plain integer would not convert to either if they are scoped enums.
const Table<WeaponPowerRow>& WeaponLevelsOf(WingTypeEnum wing) {
  switch (wing) {
    case WingTypeEnum::WingOfJustice:
      return WingOfJustice1Sheet::GetDictionary();
    case WingTypeEnum::WingOfRedemption:
      return WingOfRedemption2Sheet::GetDictionary();
    case WingTypeEnum::WingOfResolution:
      return WingOfResolution3Sheet::GetDictionary();
    case WingTypeEnum::WingOfDestruction:
      return WingOfDestruction4Sheet::GetDictionary();
    case WingTypeEnum::WingOfGrace:
      return WingOfGrace5Sheet::GetDictionary();
    default:
      throw std::out_of_range(fmt::format("No wing has the type {}", static_cast<int>(wing)));
  }
}

// The level must stay first: a file with curves puts its counted keys into the first column and
// needs a curve for each of the others.
void ShipWeaponRow::Describe(Schema<ShipWeaponRow>& s) {
  s.Fields(FIELD(level), FIELD(mainweapon_power), FIELD(mainweapon_quantity), FIELD(mainweapon_speed),
           FIELD(secondweapon_power), FIELD(secondweapon_speed));
}

void WeaponPowerRow::Describe(Schema<WeaponPowerRow>& s) {
  s.Fields(FIELD(level), FIELD(mainweapon_power));
}

// The key is text, so this table's file has to write its rows out, as the curve form makes integer
// keys.
void DamageBulletItemRow::Describe(Schema<DamageBulletItemRow>& s) {
  s.Fields(FIELD(NAME_ID), FIELD(TimeCoolDown), FIELD(HomingMissle), FIELD(LazerBeam), FIELD(WaveCutter),
           FIELD(SuperBomb));
}

// The prices or values of all levels sit in one list within the row, so a single row covers a
// whole upgrade.
void ShopUpgradeRow::Describe(Schema<ShopUpgradeRow>& s) {
  s.Fields(FIELD(NAME_ID), FIELD(totalLevel), FIELD(list_PriceValue));
}

}  // namespace korvane
