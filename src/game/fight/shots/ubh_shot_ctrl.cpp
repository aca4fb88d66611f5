/*
 * Fires a list of patterns from a single routine, entry by entry, with their waits between.
 * StartShotRoutine refuses a start that could not work, then sets m_shooting, which both blocks a
 * second start and keeps the loop going. StopShotRoutine and OnDisabled clear it, and runsStarted
 * lets an older run see that a newer one has replaced it. TakeNextEntry deals the entries out in
 * rounds.
 */
#include "game/fight/shots/ubh_shot_ctrl.h"

#include <numeric>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/shot/shot_pattern.h"
#include "engine/time/local_clock.h"

namespace korvane {

void UbhShotCtrl::StartShotRoutine() {
  if (const char* reason = ReasonNotToStart()) return Log::Warning("{}", reason);
  if (!object->IsActiveInScene()) return;
  m_shooting = true;
  StartRoutine(ShotRoutine());
}

void UbhShotCtrl::StopShotRoutine() {
  // Also ends a delayed start that is still waiting.
  StopAllRoutines();
  m_shooting = false;
}

float UbhShotCtrl::GetTimeSphereOfObj() const {
  return ShotTimeScale(timelineInObj);
}

void UbhShotCtrl::OnCreated() {
  timelineInObj = GetComponent<LocalClock>();
}

void UbhShotCtrl::OnStarted() {
  if (!m_startOnAwake) return;
  if (m_startOnAwakeDelay <= 0) return StartShotRoutine();
  if (object->IsActiveInScene()) StartRoutine(StartAfterDelay());
}

Routine UbhShotCtrl::StartAfterDelay() {
  co_await OnShotClock(timelineInObj, m_startOnAwakeDelay);
  StartShotRoutine();
}

void UbhShotCtrl::OnDisabled() {
  // Left set, it would make the next start fail as already shooting.
  m_shooting = false;
}

const char* UbhShotCtrl::ReasonNotToStart() const {
  const auto hasShot = [](const ShotInfo& entry) { return bool(entry.m_shotObj); };
  const auto waits = [](const ShotInfo& entry) { return entry.m_afterDelay > 0; };
  if (m_shotList.empty()) return "Cannot shot because ShotList is null or empty.";
  if (std::ranges::none_of(m_shotList, hasShot))
    return "Cannot shot because all ShotObj of ShotList is not set.";
  if (m_loop && std::ranges::none_of(m_shotList, waits))
    return "Cannot shot because loop is true and all AfterDelay of ShotList is zero.";
  return m_shooting ? "Already shooting." : nullptr;
}

Routine UbhShotCtrl::ShotRoutine() {
  const int run = ++runsStarted;
  entriesLeft.clear();
  // With two entries and no delays, the fifth entry in a row goes through the wait below, whatever
  // its delay.
  size_t firedWithoutWaiting = 0;
  do {
    // A copy, because other code may change the list while the pattern fires or the wait lasts.
    const ShotInfo entry = m_shotList.at(TakeNextEntry());
    if (entry.m_shotObj) {
      entry.m_shotObj->inheritAngle = m_inheritAngle;
      entry.m_shotObj->Shot();
    }
    // Other code may set every delay to 0 during a run, which must not hang the game.
    if (entry.m_afterDelay > 0 || ++firedWithoutWaiting > 2 * m_shotList.size()) {
      firedWithoutWaiting = 0;
      co_await OnShotClock(timelineInObj, entry.m_afterDelay);
    }
    // A newer run shares entriesLeft and m_shooting, so this one must leave without clearing the
    // flag or raising the finished event.
    if (run != runsStarted) co_return;
  } while (m_shooting && (m_loop || !entriesLeft.empty()));
  m_shooting = false;
  m_shotRoutineFinishedCallbackEvents.Raise();
}

size_t UbhShotCtrl::TakeNextEntry() {
  // Each round holds the positions of the whole list. Of 0, 1 and 2, drawing 1 leaves 0 and 2, and
  // the refill waits until both are gone.
  if (entriesLeft.empty()) {
    entriesLeft.resize(m_shotList.size());
    std::iota(entriesLeft.begin(), entriesLeft.end(), 0);
  }
  const auto next =
      entriesLeft.begin() + (m_atRandom ? Random::Range(0, static_cast<int>(entriesLeft.size())) : 0);
  const size_t entry = *next;
  entriesLeft.erase(next);
  return entry;
}

void UbhShotCtrl::ShotInfo::Describe(Schema<ShotInfo>& s) {
  s.Fields(FIELD(m_shotObj), FIELD(m_afterDelay));
}

void UbhShotCtrl::Describe(Schema<UbhShotCtrl>& s) {
  s.Base<Component>().Fields(FIELD(m_inheritAngle), FIELD(m_startOnAwake), FIELD(m_startOnAwakeDelay),
                             FIELD(m_loop), FIELD(m_atRandom), FIELD(m_shotList),
                             FIELD(m_shotRoutineFinishedCallbackEvents));
  s.Operations(OP(StartShotRoutine), OP(StopShotRoutine));
}
REGISTER_COMPONENT(UbhShotCtrl);

}  // namespace korvane
