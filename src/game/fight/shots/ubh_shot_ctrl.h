// A gun, of an enemy, a boss or the player: a list of shot patterns that it fires in order or at random,
// once or round and round, with a wait after each. Its waits follow the object's local clock.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class LocalClock;
class ShotPattern;
}  // namespace engine

namespace korvane {

class UbhShotCtrl : public Component {
 public:
  struct ShotInfo {
    static void Describe(Schema<ShotInfo>& s);

    // Without one the entry is only its wait.
    Ref<ShotPattern> m_shotObj;
    float m_afterDelay = 0;
  };

  // Harmless while it is shooting or inactive.
  void StartShotRoutine();
  // A pattern that has begun finishes its volley. The finished actions do not run.
  void StopShotRoutine();
  bool shooting() const { return m_shooting; }
  // The local clock's scale, never 0.
  float GetTimeSphereOfObj() const;

  void OnCreated() override;
  void OnStarted() override;
  void OnDisabled() override;
  static void Describe(Schema<UbhShotCtrl>& s);

  // The shots' angles count from their objects' own.
  bool m_inheritAngle = false;
  // Once in the object's life, not in each pooled one.
  bool m_startOnAwake = true;
  float m_startOnAwakeDelay = 1;
  bool m_loop = true;
  // Every entry fires once before any fires again.
  bool m_atRandom = false;
  // A change takes effect at that entry's next use, also during a run.
  std::vector<ShotInfo> m_shotList;
  EventList m_shotRoutineFinishedCallbackEvents;

 private:
  // Null if there is none.
  const char* ReasonNotToStart() const;
  Routine ShotRoutine();
  // The wait before a gun that starts by itself fires, on its clock.
  Routine StartAfterDelay();
  size_t TakeNextEntry();

  Ref<LocalClock> timelineInObj;
  // The entries that this round has still to fire.
  std::vector<size_t> entriesLeft;
  bool m_shooting = false;
  int runsStarted = 0;
};

}  // namespace korvane
