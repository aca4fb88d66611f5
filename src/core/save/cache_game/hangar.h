// CacheGame: the player's aircraft, wingmen and wings, and which of them are chosen. A choice is a type's
// number; for wingmen and wings 0 is none.
#pragma once

#include "core/save/saved_devices.h"

namespace korvane::save {

// Gives static access to the hangar's saved values. The struct holds no data: each accessor builds
// its entry when called, so a getter sees what was last stored. Ownership and progress are kept
// per device, whereas each choice is a single number under its own key, and setting a choice does
// not look at whether the device is unlocked.
struct Hangar {
  // These three take a Device of whichever kind. The groups below offer the same unlock, level and
  // rank for one kind's own id, and also go through UnlockOf, LevelOf and RankOf.
  STORED_REPORTED_FOR((Device device), int, GetDeviceIsUnlocked, SetDeviceIsUnlocked,
                      SetDeviceIsUnlockedVellQO, UnlockOf(device));
  STORED_REPORTED_FOR((Device device), int, GetDeviceLevel, SetDeviceLevel, SetDeviceLevelVellQO,
                      LevelOf(device));
  STORED_REPORTED_FOR((Device device), Rank, GetDeviceRank, SetDeviceRank, SetDeviceRankVellQO,
                      RankOf(device));

  STORED_REPORTED_FOR((AircraftId type), int, GetSpaceShipIsUnlocked, SetSpaceShipIsUnlocked,
                      SetSpaceShipIsUnlockedVellQO, UnlockOf(type));
  STORED_REPORTED_FOR((AircraftId type), int, GetSpaceShipLevel, SetSpaceShipLevel, SetSpaceShipLevelVellQO,
                      LevelOf(type));
  STORED_REPORTED_FOR((AircraftId type), Rank, GetSpaceShipRank, SetSpaceShipRank, SetSpaceShipRankVellQO,
                      RankOf(type));

  STORED_REPORTED_FOR((WingmanId type), int, GetWingManIsUnlocked, SetWingManIsUnlocked,
                      SetWingManIsUnlockedVellQO, UnlockOf(type));
  STORED_REPORTED_FOR((WingmanId type), int, GetWingmanLevel, SetWingmanLevel, SetWingmanLevelVellQO,
                      LevelOf(type));
  STORED_REPORTED_FOR((WingmanId type), Rank, GetWingmanRank, SetWingmanRank, SetWingmanRankVellQO,
                      RankOf(type));

  STORED_REPORTED_FOR((WingId type), int, GetWingIsUnlocked, SetWingIsUnlocked, SetWingIsUnlockedVellQO,
                      UnlockOf(type));
  STORED_REPORTED_FOR((WingId type), int, GetWingLevel, SetWingLevel, SetWingLevelVellQO, LevelOf(type));
  STORED_REPORTED_FOR((WingId type), Rank, GetWingRank, SetWingRank, SetWingRankVellQO, RankOf(type));

  // Chosen for the campaign.
  STORED(int, GetSpaceShipUserSelected, SetSpaceShipUserSelected, SelectedShip());
  // Written out by hand because STORED names just one setter. Both setters share SelectedShip, so
  // they write the same keys and differ in the report.
  static void SetSpaceShipUserSelectedVellQO(int type) { SelectedShip().SetLocal(type); }
  // Has its own key, so choosing a ship for the extra levels leaves the campaign's choice alone.
  // The default is 1 because a ship has no number for none.
  STORED(int, GetSpaceShipUserSelectedExtraLevel, SetSpaceShipUserSelectedExtraLevel,
         Guarded("MayBayMangVaoChoi_ExtraLevel", 1));
  // The two sides are separate entries, so setting one leaves the other as it was. Swapping the
  // wingmen takes both setters.
  STORED(int, GetWingManLeftUserSelected, SetWingManLeftUserSelected,
         Scaled("MayBayphuTraiNguoiChoiSuDung", "SetWingManUserSelectedTrai"));
  STORED(int, GetWingManRightUserSelected, SetWingManRightUserSelected,
         Scaled("MayBayphuPhaiNguoiChoiSuDung", "SetWingManUserSelectedPhai"));
  // Reads as 0, no wing, until one is chosen.
  STORED(int, GetWingUserSelected, SetWingUserSelected, Guarded("WingUserSelected"));

  // Lent for a trial level.
  STORED(int, GetSpaceShipUserTry, SetSpaceShipUserTry, Scaled("NguoiChoiThuMayBayNao", "SpaceShipUserTry"));
  // Kept apart from the chosen wingmen, so a trial does not overwrite the player's own choice.
  STORED(int, GetWingManUserTry, SetWingManUserTry, Scaled("MayBayphuChonChoiThu", "SettWingManUserTry"));
  STORED(int, GetWingUserTry, SetWingUserTry, Guarded("WingUserTry"));

  // Chosen for tournaments and PvP.
  STORED(int, GetSpaceShipTournament, SetSpaceShipTournament, ScaledReadGuarded("SetSpaceShipTournament", 1));
  // A line-up separate from the campaign's: a change to one does not carry over to the other.
  STORED(int, GetWingManLeftTournament, SetWingManLeftTournament,
         ScaledReadGuarded("SetWingManLeftTournament"));
  STORED(int, GetWingManRightTournament, SetWingManRightTournament,
         ScaledReadGuarded("SetWingManRightTournament"));
  STORED(int, GetWingTournament, SetWingTournament, ScaledReadGuarded("SetWingTournament"));

  STORED_REPORTED_FOR((int weapon), int, GetSecondaryWeaponIsUnlocked, SetSecondaryWeaponIsUnlocked,
                      SetSecondaryWeaponIsUnlockedVellQO, SecondaryWeaponUnlock(weapon));
  // Carries no report, unlike the unlock above, so choosing a weapon changes just the save.
  STORED(int, GetSecondaryWeaponSelected, SetSecondaryWeaponSelected,
         Scaled("VuKhiThu2DangSuDung", "SetSecondaryWeaponSelected"));

  // The level bought of one upgrade of a shop item, such as "Power" of "MainWeapon".
  STORED_FOR((std::string_view item, std::string_view upgrade), int, GetCurrentLvShopUpgrade,
             SetCurrentLvShopUpgrade,
             Scaled({"CapDo", item, "LoaiVuKhithemTiChoDai", upgrade, "DkmThangPirk"},
                    {"Cur_", item, "_", upgrade}));

 private:
  // Defined in hangar.cpp, which keeps the reporting header out of this one.
  static StoredInt SelectedShip();
  static StoredInt SecondaryWeaponUnlock(int weapon);
};

}  // namespace korvane::save
