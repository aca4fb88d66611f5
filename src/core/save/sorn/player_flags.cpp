/*
 * Builds the descriptions behind the rate prompt's day and the backup calls, each in one function
 * that getter and setter share.
 */
#include "core/save/sorn/player_flags.h"

#include "core/game_context.h"
#include "engine/time/calendar.h"

namespace korvane::save {
namespace {

// -1 is no day of a month, so it matches none.
StoredInt LastRatePromptDay() {
  return Int("LastDayShowPopupRateM", -1);
}

}  // namespace

int PlayerFlags::GetLastDayRate() {
  return LastRatePromptDay().Get();
}

void PlayerFlags::SetLastDayRate() {
  LastRatePromptDay().Set(engine::Calendar::Now().Day());
}

StoredInt PlayerFlags::BackupCalls(AircraftId type) {
  return Guarded({"M_AircraftUsedTimePerDay_", type.Name()}, GameContext::CALLING_BACKUP_TIMES);
}

}  // namespace korvane::save
