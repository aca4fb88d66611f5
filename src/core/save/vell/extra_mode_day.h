// VellCacheGame: today's extra modes, the aircraft and drones that may be taken into them or already were,
// and the rewards of a finished run.
#pragma once

#include "core/device_types.h"
#include "core/reward_item.h"
#include "core/save/extra_mode_types.h"
#include "core/save/stored_value.h"

namespace korvane::save {

struct ExtraModeDay {
  // The kind being played, and the progress that each reward of its run needs. Neither is stored.
  static Type_Mode_Extra typeModeExtra;
  static std::vector<int> listRewardValue;

  STORED(Mode_Extra, GetTypeModeExtraAircraft, SetTypeModeExtraAircraft, Guarded("N_TypeModeExtraAircraft"));
  STORED(Mode_Extra, GetTypeModeExtraDrone, SetTypeModeExtraDrone, Guarded("N_TypeModeExtraDrone"));
  STORED(Mode_Extra, GetTypeModeExtraWing, SetTypeModeExtraWing, Guarded("N_TypeModeExtraWing"));

  // A mode's title, and its icon's sprite: empty for a mode that has none.
  static std::string GetNameModeByType(Mode_Extra mode);
  static std::string GetImageModeByType(Mode_Extra mode);

  STORED(std::string, GetListAircraftUsedString, SetListAircraftUsedString, AircraftUsed().text);
  static std::vector<int> GetListAircraftUsed() { return AircraftUsed().Get(); }
  static void AddAicraftUsed(AircraftId aircraft) { AircraftUsed().AddOnce(aircraft.type); }
  static void ClearAircraftUsed() { AircraftUsed().Set({}); }

  STORED(std::string, GetListDroneUsedString, SetListDroneUsedString, DronesUsed().text);
  static std::vector<int> GetListDroneUsed() { return DronesUsed().Get(); }
  static void AddDroneUsed(WingmanId drone) { DronesUsed().AddOnce(drone.type); }
  static void ClearDroneUsed() { DronesUsed().Set({}); }

  // The allowed lists are made at their first read of the day.
  STORED(std::string, GetListAircraftCanUseString, SetListAircraftCanUseString, AircraftAllowed().text);
  static std::vector<int> GetListAircraftCanUse();
  static void ClearListAircraftCanUse() { AircraftAllowed().Set({}); }

  STORED(std::string, GetListDroneCanUseString, SetListDroneCanUseString, DronesAllowed().text);
  static std::vector<int> GetListDroneCanUse();
  static void ClearListDroneCanUse() { DronesAllowed().Set({}); }

  // Starts a new day.
  static void ClearDataModeExtra();

  // One reward for each entry of listRewardValue up to index `reach`; none for -1. Nothing is stored.
  static std::vector<ItemVolumeKorvaneMail> GetRewardResultModeExtra(int reach);
  // The reward key of a random consumable.
  static int GetItemRandom();

 private:
  static StoredList AircraftUsed() { return List("N_ListAircraftUsedModeExtra"); }
  static StoredList AircraftAllowed() { return List("N_ListAircraftCanUseModeExtra"); }
  static StoredList DronesUsed() { return List("N_ListDroneUsedModeExtra"); }
  static StoredList DronesAllowed() { return List("N_ListDroneCanUseModeExtra"); }
};

}  // namespace korvane::save
