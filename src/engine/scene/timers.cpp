/*
 * Keeps the pending timers in one list and calls those that are due in the Timers phase. Schedule
 * hands out a Subscription to the same state that the list holds. Timers that are over leave the
 * list after the walk.
 */
#include "engine/scene/timers.h"

#include "engine/scene/run.h"

namespace engine {
namespace {

struct Timer : Subscription::State {
  std::function<void()> callback;
  bool repeats;
  TimeKind kind;
  double dueAt;
  int64_t startFrame = Time::Frame();

  // The frame test makes even a delay of 0 seconds wait for the next frame.
  bool IsDue() const { return Time::Frame() > startFrame && Time::Now(kind) >= dueAt - Time::kTolerance; }
};

std::vector<std::shared_ptr<Timer>> timers;
RUN_WIDE(timers);

Subscription Schedule(Timer timer) {
  return Subscription(timers.emplace_back(std::make_shared<Timer>(std::move(timer))));
}

}  // namespace

ON_PHASE(Timers) {
  for (size_t i = 0; i < timers.size(); ++i) {
    // Callbacks may add timers and move the list's pointers, but the timer itself stays put.
    Timer& timer = *timers[i];
    if (timer.IsOver() || !timer.IsDue()) continue;
    timer.cancelled = !timer.repeats;
    Guarded(timer.owner.Get(), timer.callback);
  }
  std::erase_if(timers, [](const auto& timer) { return timer->IsOver(); });
}

Subscription EveryFrame(Owner owner, std::function<void()> callback) {
  return Schedule({{owner}, std::move(callback), true, TimeKind::Real, 0});
}

Subscription AfterSeconds(Owner owner, float seconds, std::function<void()> callback, TimeKind kind) {
  return Schedule({{owner}, std::move(callback), false, kind, Time::Now(kind) + seconds});
}

}  // namespace engine
