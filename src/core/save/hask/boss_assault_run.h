// HaskCacheGame: the day's boss-assault run, which the player may leave and resume until the daily reset.
#pragma once

#include "core/device_types.h"
#include "core/reward_item.h"
#include "core/save/stored_value.h"

namespace korvane {

struct DataJsonRewardBossAssault {
  static void Describe(engine::Schema<DataJsonRewardBossAssault>& s);

  std::vector<ItemVolumeKorvaneMail> listRewards;
};

namespace save {

struct BossAssaultRun {
  // The boss's hit points as of the last hit. They are stored when the boss dies or the level is left.
  static int currentHPBossAssaultCache;

  // The bosses and the waves that were drawn, as JSON.
  STORED(std::string, GetDataBossAssault, SetDataBossAssault, Text("DataBossAssault"));
  STORED(std::string, GetDataWaveBossAssault, SetDataWaveBossAssault, Text("DataWaveBossAssault"));
  STORED(int, GetCurrentWaveBossAssault, SetCurrentWaveBossAssault, CurrentWave());
  static bool HasCurrentWaveBossAssault() { return CurrentWave().IsStored(); }
  STORED(int, GetCurrentHPBossAssault, SetCurrentHPBossAssault, Int("CurrentHpBossAssault"));
  // The background; -1 makes the next run draw one.
  STORED(int, GetCurrentIndexBG, SetCurrentIndexBG, Int("CurrentIndexBG"));

  // The aircraft already flown.
  STORED(std::string, GetListAircraftUsedString, SetListAircraftUsedString, AircraftUsed().text);
  static std::vector<int> GetListAircraftUsed() { return AircraftUsed().Get(); }
  static void AddAicraftUsed(AircraftId aircraft) { AircraftUsed().AddOnce(aircraft.type); }
  static void ClearAircraftUsed() { AircraftUsed().Set({}); }

  // The four aircraft allowed, drawn at the first read.
  STORED(std::string, GetListAircraftCanUseString, SetListAircraftCanUseString, AircraftAllowed().text);
  static std::vector<int> GetListAircraftCanUse();
  static void ClearListAircraftCanUse() { AircraftAllowed().Set({}); }

  // The rewards won so far. GetNextRewardResult draws one more and adds it to them.
  STORED(std::string, GetRewardResultBossAssault, SetRewardResultBossAssault,
         Text("N_GetRewardResultBossAssault"));
  static DataJsonRewardBossAssault GetListRewardResult();
  static ItemVolumeKorvaneMail GetNextRewardResult();

  // The reward key of a random card of that kind, the general card included.
  static int GetKeyCard(DeviceKind kind);

  static void ClearDataBossAssault();

 private:
  static StoredInt CurrentWave() { return Int("CurrentWaveBossAssault", 1); }
  static StoredList AircraftUsed() { return List("N_ListAircraftUsed"); }
  static StoredList AircraftAllowed() { return List("N_ListAircraftCanUse"); }
};

}  // namespace save
}  // namespace korvane
