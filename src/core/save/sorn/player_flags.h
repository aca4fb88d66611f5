// SornCacheGame: one-time flags, the rate prompt, PvP choices and the backup aircraft.
#pragma once

#include "core/device_types.h"
#include "core/save/stored_value.h"

namespace korvane::save {

struct PlayerFlags {
  STORED_FLAG(IsAlreadyShowTutorialLuckyWheel, SetAlreadyShowTutorialLuckyWheel, Int("LuckyWheelTutorialM"));
  STORED_FLAG(IsAlreadyRewardFanpageFB, SetAlreadyRewardFanpageFB, Int("AlreadyRewardFanpageFB_M"));
  // A level that needs stars, opened through the unlock popup.
  STORED_FLAG_FOR((int level, std::string_view difficult), IsAlreadyUnlockLevel, SetAlreadyUnlockLevel,
                  Guarded({"M_UnlockStarsLevel", difficult, level}));
  // The right wingman's slot.
  STORED_FLAG(IsAlreadyUnlockWeapon, SetAlreadyUnlockWeapon, Int("M_IsAlreadyUnlockRightWingman"));
  // The notice about the conversion to cards has been confirmed.
  STORED_FLAG(IsAlreadyDataConverted1, SetAlreadyDataConverted1, Int("M_AlreadyDataConverted1"));
  STORED(int, GetVersion, SetVersion, Int("M_GameVersion", -1));

  STORED_FLAG(IsAlreadyRate, SetAlreadyRate, Int("AlreadyRateM"));
  STORED(int, GetDayCountRate, SetDayCountRate, Int("DayCountRate"));
  static int GetLastDayRate();
  static void SetLastDayRate();  // To the device's day.

  STORED(std::string, GetPrivateRoomNamePvP, SetPrivateRoomNamePvP, Text("SetPrivateRoomNamePvP_M"));
  STORED(int, GetBettingAmountPvP, SetBettingAmountPvP, Int("M_BettingAmountPvP", 100));
  STORED(int, GetBettingAmountPvP2v2, SetBettingAmountPvP2v2, Int("M_BettingAmountPvP2v2", 100));

  // How often an aircraft was called in as backup today. Before the first daily reset, all calls are spent.
  STORED_FOR((AircraftId type), int, GetAircraftUsedTimePerDay, SetAircraftUsedTimePerDay, BackupCalls(type));
  STORED(int, GetLastCallingBackUpAircraftUsed, SetLastCallingBackUpAircraftUsed,
         Guarded("M_LastCallingBackUpAircraftUsed"));

  // The gold that an accepted clan-war boss round owes until its result screen pays it: a game that ends
  // before the result pays it at the next start.
  STORED(int, GetClanWarRoundGoldOwed, SetClanWarRoundGoldOwed, Guarded("M_ClanWarRoundGoldOwed"));

  // Above 0, the lives that the server wants the ship to start with.
  STORED(int, GetCheatPlayerLife, SetCheatPlayerLife, Guarded("NumberOfTimesPlayingToday", -1));

 private:
  static StoredInt BackupCalls(AircraftId type);
};

}  // namespace korvane::save
