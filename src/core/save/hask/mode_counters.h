// HaskCacheGame: what is counted for the endless quests and the extra modes, and the day's level starts.
#pragma once

#include "core/save/extra_mode_types.h"
#include "core/save/saved_devices.h"

namespace korvane::save {

struct ModeCounters {
  // The enemies that quests ask for.
  NESTED_ENUM(EnemyEnum, None, Red_bee, Green_frog, Arrow_machine_green, Arrow_machine_red, One_eye_green,
              One_eye_red, Ufo_red, Machine_gun_bug_yellow, Machine_gun_bug_phare, Boss_world_1, Boss_world_2,
              Boss_world_3, Boss_world_4, Boss_world_5, Boss_world_6, Boss_world_7, Boss_world_8,
              Boss_world_9, Boss_world_10, Boss_world_11, Boss_world_12, Saw, Spider_child, Spread_bug,
              Split_shot_alien);

  // The endless quests' counters.
  STORED(int, GetNumberEnemyKilled, SetNumberEnemyKilled, Int("NumberEnemyKilled"));
  STORED(int, GetNumberBossKilled, SetNumberBossKilled, Int("NumberBossKilled"));
  STORED_FOR((EnemyEnum enemy), int, GetNumberKill, SetNumberKill,
             Int({"NumberKill_", engine::ToInt(enemy)}));
  STORED(int, GetNumberPlayLevelEndless, SetNumberPlayLevelEndless, Int("NumberPlayLevelEndless"));
  STORED(int, GetNumberUsedSkillAirCraft, SetNumberUsedSkillAirCraft, Int("NumberUsedSkillAirCraft"));
  STORED(int, GetCoinCollectEndless, SetCoinCollectEndless, Int("CoinCollectEndless"));

  // Runs flown with a device. The setters for one kind take the count first.
  STORED_FOR((Device device), int, GetNumberDeviceUsed, SetNumberDeviceUsed, EndlessUsesOf(device));
  static int GetNumberAirCraftUsed(AircraftId type) { return GetNumberDeviceUsed(type); }
  static int GetNumberDroneUsed(WingmanId type) { return GetNumberDeviceUsed(type); }
  static int GetNumberWingUsed(WingId type) { return GetNumberDeviceUsed(type); }
  static void SetNumberAirCraftUsed(int count, AircraftId type) { SetNumberDeviceUsed(type, count); }
  static void SetNumberDroneUsed(int count, WingmanId type) { SetNumberDeviceUsed(type, count); }
  static void SetNumberWingUsed(int count, WingId type) { SetNumberDeviceUsed(type, count); }

  // Records: they only rise, unless they are reset.
  static int GetWavePassedLevelEndless();
  static void SetWavePassedLevelEndless(int wavePassed, bool forceReset);
  static int GetHighestWaveEndless();
  static void SetHighestWaveEndless(int waveIndex, bool reset);

  // The extra modes' counters.
  STORED(int, GetNumberSaveAircraft, SetNumberSaveAircraft, Int("NumberSaveAircraft"));
  STORED(int, GetWavePassedRemaining, SetWavePassedRemaining, Int("WavePassedRemaining"));
  STORED(int, GetNumberEnemyKillOfSurvive, SetNumberEnemyKillOfSurvive, Int("NumberEnemyKillOfSurvive"));
  STORED(int, GetNumberEnemyExitOfStoneWall, SetNumberEnemyExitOfStoneWall,
         Int("NumberEnemyExitOfStoneWall"));
  STORED(int, GetNumberBossKillOfBossSlayer, SetNumberBossKillOfBossSlayer,
         Int("NumberBossKillOfBossSlayer"));
  STORED(int, GetProcessedOfRoadRampage, SetProcessedOfRoadRampage, Int("ProcessedOfRoadRampage"));
  STORED(int, GetNumberEnemyKillOfKillThemAll, SetNumberEnemyKillOfKillThemAll,
         Int("NumberEnemyKillOfKillThemAll"));

  // The extra mode being played, and its counter.
  static Mode_Extra GetTypeNewModeExtraForHask();
  static int GetProcessGameNewModeExtra();

  // Starts of a campaign level today. Clearing leaves the count of the highest level, which is not yet won.
  STORED_FOR((int level, std::string_view difficult), int, GetTimePlayLevel, SetTimePlayLevel,
             Int({"TimePlayLevel_", level, difficult}));
  static void ClearAllTimePlayLevel();
};

}  // namespace korvane::save
