// Runs an action later, once or again and again, as a routine of a component: deactivating its object or
// stopping all its routines drops what is still pending.
//
//   Delay(this, 1.f, [this] { Fire(); });
//   volley = DoActionEveryTime(this, 0.2f, [this] { Fire(); }, {.count = 3, .doOnStart = true});
#pragma once

#include <functional>

#include "core/prelude.h"

namespace korvane {

// Cancels what is pending. An empty one, or one whose work is done, may be disposed too.
class DisposableCoroutine {
 public:
  DisposableCoroutine() = default;
  explicit DisposableCoroutine(RoutineHandle routine) : routine(std::move(routine)) {}

  void Dispose() const { routine.Stop(); }
  bool IsPending() const { return routine.IsRunning(); }

 private:
  RoutineHandle routine;
};

// With no time to wait it runs inside the call; with a negative time, or on an inactive object, never.
DisposableCoroutine Delay(Ref<Component> runner, float timeSec, std::function<void()> action,
                          TimeKind time = TimeKind::Scaled);

struct Repetition {
  // Negative: until it is cancelled.
  int count = -1;
  // The first run is inside the call.
  bool doOnStart = false;
  TimeKind time = TimeKind::Scaled;
  // Together with the last run.
  std::function<void()> onComplete = {};
};

// With no time between them, counted runs all happen inside the call and endless ones never.
DisposableCoroutine DoActionEveryTime(Ref<Component> runner, float timeSec, std::function<void()> action,
                                      Repetition repetition = {});

}  // namespace korvane
