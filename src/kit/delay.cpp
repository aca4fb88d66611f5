#include "kit/delay.h"

#include "core/game_context.h"

namespace korvane {
namespace {

constexpr float kShortestCoopInterval = 0.01f;

Wait WaitFor(float seconds, TimeKind time) {
  return time == TimeKind::Real ? RealSeconds(seconds) : Seconds(seconds);
}

Routine RunLater(float seconds, std::function<void()> action, TimeKind time) {
  co_await WaitFor(seconds, time);
  action();
}

Routine RunRepeatedly(float seconds, std::function<void()> action, Repetition repetition) {
  while (repetition.count != 0) {
    co_await WaitFor(seconds, repetition.time);
    if (repetition.count > 0) --repetition.count;
    action();
  }
  if (repetition.onComplete) repetition.onComplete();
}

}  // namespace

DisposableCoroutine Delay(Ref<Component> runner, float timeSec, std::function<void()> action, TimeKind time) {
  if (timeSec < 0 || !action || !runner->object->IsActiveInScene()) return {};
  if (timeSec == 0) {
    action();
    return {};
  }
  return DisposableCoroutine(runner->StartRoutine(RunLater(timeSec, std::move(action), time)));
}

DisposableCoroutine DoActionEveryTime(Ref<Component> runner, float timeSec, std::function<void()> action,
                                      Repetition repetition) {
  if (!action) return {};
  if (GameContext::modeGamePlay == GameContext::ModeGamePlay::PVP2vs2) {
    timeSec = std::max(timeSec, kShortestCoopInterval);
  }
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
  return DisposableCoroutine(runner->StartRoutine(RunRepeatedly(timeSec, std::move(action), repetition)));
}

}  // namespace korvane
