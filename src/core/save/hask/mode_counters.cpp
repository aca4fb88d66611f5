/*
 * Keeps the endless mode's wave records from falling, and finds the progress of the extra mode
 * being played. For that, the current kind in ExtraModeDay selects the mode, and the mode selects
 * which stored counter is read. The level starts are cleared across the campaign's difficulties.
 */
#include "core/save/hask/mode_counters.h"

#include <algorithm>

#include "core/save/cache_game/campaign.h"
#include "core/save/vell/extra_mode_day.h"

namespace korvane::save {
namespace {

StoredInt WavesPassed() {
  return Int("WavePassedLevelEndless");
}
StoredInt HighestWave() {
  return Int("HighestWaveEndless");
}

// With 12 stored, a 9 changes nothing unless reset is set; then 9 replaces it, since a reset
// writes the given value and not zero.
void RaiseOrReset(const StoredInt& record, int value, bool reset) {
  if (reset || value > record.Get()) record.Set(value);
}

}  // namespace

int ModeCounters::GetWavePassedLevelEndless() {
  return WavesPassed().Get();
}

void ModeCounters::SetWavePassedLevelEndless(int wavePassed, bool forceReset) {
  RaiseOrReset(WavesPassed(), wavePassed, forceReset);
}

int ModeCounters::GetHighestWaveEndless() {
  return HighestWave().Get();
}

void ModeCounters::SetHighestWaveEndless(int waveIndex, bool reset) {
  RaiseOrReset(HighestWave(), waveIndex, reset);
}

Mode_Extra ModeCounters::GetTypeNewModeExtraForHask() {
  if (ExtraModeDay::typeModeExtra == Type_Mode_Extra::Drone) return ExtraModeDay::GetTypeModeExtraDrone();
  if (ExtraModeDay::typeModeExtra == Type_Mode_Extra::Wing) return ExtraModeDay::GetTypeModeExtraWing();
  // Any kind other than Drone or Wing ends here.
  return ExtraModeDay::GetTypeModeExtraAircraft();
}

int ModeCounters::GetProcessGameNewModeExtra() {
  switch (GetTypeNewModeExtraForHask()) {
    case Mode_Extra::Rescue:
      return GetNumberSaveAircraft();
    case Mode_Extra::Timer:
      return GetWavePassedRemaining();
    case Mode_Extra::Survive:
      return GetNumberEnemyKillOfSurvive();
    case Mode_Extra::Stone_wall:
      return GetNumberEnemyExitOfStoneWall();
    case Mode_Extra::Boss_slayer:
      return GetNumberBossKillOfBossSlayer();
    case Mode_Extra::Road_rampage:
      return GetProcessedOfRoadRampage();
    case Mode_Extra::Kill_them_all:
      return GetNumberEnemyKillOfKillThemAll();
    // Overcome_obstacle and CommingSoon have no counter here, so their progress reads as 0.
    default:
      return 0;
  }
}

void ModeCounters::ClearAllTimePlayLevel() {
  for (const std::string_view difficult : Campaign::kDifficulties) {
    const int highest = Campaign::GetBoundedMaxLevel(difficult);
    // With a highest level of 5, levels 1 to 4 are cleared; with 1, nothing is.
    for (int level = 1; level < highest; ++level) {
      SetTimePlayLevel(level, difficult, 0);
    }
  }
}

}  // namespace korvane::save
