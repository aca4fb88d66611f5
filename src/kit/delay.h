// Runs an action later, once or again and again, as a routine of a component: deactivating its object or
// stopping all its routines drops what is still pending.
//
//   Delay(this, 1.f, [this] { Fire(); });
//   volley = DoActionEveryTime(this, 0.2f, [this] { Fire(); }, {.count = 3, .doOnStart = true});
//
// The action is kept in the routine's own frame, whatever it captures, so a delay allocates nothing once
// the routines' memory has grown to the fight.
#pragma once

#include <functional>
#include <type_traits>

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

struct Repetition {
  // Negative: until it is cancelled.
  int count = -1;
  // The first run is inside the call.
  bool doOnStart = false;
  TimeKind time = TimeKind::Scaled;
  // Together with the last run.
  std::function<void()> onComplete = {};
};

namespace delayed {

Wait WaitFor(float seconds, TimeKind time);
// A 2v2 match's partners repeat nothing more often than this.
float RepeatInterval(float seconds);

template <class Action>
bool IsEmpty(const Action& action) {
  if constexpr (std::is_pointer_v<Action> || std::is_same_v<Action, std::function<void()>>) {
    return !action;
  } else {
    return false;
  }
}

// A routine takes no pointer, lest it dangle; one to a function is held as a function, which fits in place.
template <class Action>
using Kept = std::conditional_t<std::is_pointer_v<Action>, std::function<void()>, Action>;

template <class Action>
Routine RunLater(float seconds, Action action, TimeKind time) {
  co_await WaitFor(seconds, time);
  action();
}

template <class Action>
Routine RunRepeatedly(float seconds, Action action, Repetition repetition) {
  while (repetition.count != 0) {
    co_await WaitFor(seconds, repetition.time);
    if (repetition.count > 0) --repetition.count;
    action();
  }
  if (repetition.onComplete) repetition.onComplete();
}

}  // namespace delayed

// With no time to wait it runs inside the call; with a negative time, or on an inactive object, never.
template <class Action>
DisposableCoroutine Delay(Ref<Component> runner, float timeSec, Action action,
                          TimeKind time = TimeKind::Scaled) {
  if (timeSec < 0 || delayed::IsEmpty(action) || !runner->object->IsActiveInScene()) return {};
  if (timeSec == 0) {
    action();
    return {};
  }
  return DisposableCoroutine(
      runner->StartRoutine(delayed::RunLater<delayed::Kept<Action>>(timeSec, std::move(action), time)));
}

// With no time between them, counted runs all happen inside the call and endless ones never.
template <class Action>
DisposableCoroutine DoActionEveryTime(Ref<Component> runner, float timeSec, Action action,
                                      Repetition repetition = {}) {
  if (delayed::IsEmpty(action)) return {};
  // No runs at all, as for a turn of no enemies: the first run must not take the count below zero, endless.
  if (repetition.count == 0) {
    if (repetition.onComplete) repetition.onComplete();
    return {};
  }
  timeSec = delayed::RepeatInterval(timeSec);
  if (timeSec == 0 && repetition.count > 0) {
    for (int i = 0; i < repetition.count; ++i)
      action();
    if (repetition.onComplete) repetition.onComplete();
  }
  if (timeSec <= 0) return {};

  if (repetition.doOnStart) {
    action();
    --repetition.count;
  }
  return DisposableCoroutine(runner->StartRoutine(
      delayed::RunRepeatedly<delayed::Kept<Action>>(timeSec, std::move(action), std::move(repetition))));
}

}  // namespace korvane
