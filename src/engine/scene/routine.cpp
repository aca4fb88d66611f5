/*
 * Runs routines as coroutines, from one wait to the next. Start runs a new one at once, up to its
 * first wait; awaiting a Wait reaches Suspend through `running`, which notes the frame to resume
 * and when it falls due. ResumeDue carries on those that are due at a given moment, and FreeEnded
 * drops those that are over.
 */
#include "engine/scene/component.h"
#include "engine/scene/entity_memory.h"
#include "engine/scene/routine_scheduler.h"

namespace engine {
namespace {

std::vector<std::shared_ptr<RoutineState>> routines;
RoutineState* running = nullptr;

}  // namespace

void* Routine::Promise::operator new(std::size_t size) {
  return EntityMemory::TakeForRoutine(size);
}

void Routine::Promise::operator delete(void* frame, std::size_t size) noexcept {
  EntityMemory::GiveFromRoutine(frame, size);
}

void RoutineHandle::Stop() const {
  if (const auto held = state.lock()) held->isOver = true;
}

bool RoutineHandle::IsRunning() const {
  const auto held = state.lock();
  return held && !held->isOver;
}

void Wait::await_suspend(std::coroutine_handle<> waiting) {
  running->Suspend(waiting, std::move(*this));
}

Wait Seconds(float seconds) {
  return {.seconds = seconds};
}

Wait RealSeconds(float seconds) {
  return {.seconds = seconds, .kind = TimeKind::Real};
}

Wait NextFrame() {
  return {};
}

Wait Frames(int count) {
  return {.frames = std::max(count, 1)};
}

Wait EndOfFrame() {
  return {.moment = Wait::Moment::EndOfFrame, .frames = 0};
}

Wait Until(std::function<bool()> condition) {
  return {.condition = std::move(condition)};
}

Wait Finished(RoutineHandle routine) {
  return Until([routine] { return !routine.IsRunning(); });
}

RoutineState::RoutineState(Component& owner, std::string_view name, Routine routine)
    : owner(&owner), name(name), routine(std::move(routine)), resumePoint(this->routine.frame) {}

void RoutineState::Resume() {
  // A routine may start another, whose first stretch then runs inside this one's; the outer one
  // must be back in `running` before its own next wait.
  RoutineState* outer = std::exchange(running, this);
  resumePoint.resume();
  running = outer;
  if (!routine.frame.done()) return;
  isOver = true;
  Guarded(owner.Get(), [this] { routine.await_resume(); });
}

void RoutineState::Suspend(std::coroutine_handle<> waiting, Wait newWait) {
  resumePoint = waiting;
  wait = std::move(newWait);
  waitFrame = Time::Frame();
  dueAt = Time::Now(wait.kind) + wait.seconds;
}

bool RoutineState::IsDue(Wait::Moment moment) const {
  // Frames(2) awaited in frame 10 is due from frame 12. The condition is asked last, once the
  // frames and the time have passed.
  return wait.moment == moment && Time::Frame() - waitFrame >= wait.frames &&
         Time::Now(wait.kind) >= dueAt - Time::kTolerance && (!wait.condition || wait.condition());
}

void RoutineScheduler::Start(const std::shared_ptr<RoutineState>& state) {
  routines.push_back(state);
  state->Resume();
}

void RoutineScheduler::ResumeDue(Wait::Moment moment) {
  // Those started meanwhile have just run, and wait for the next pass.
  for (size_t i = 0, count = routines.size(); i < count; ++i) {
    RoutineState& state = *routines[i];
    try {
      if (!state.isOver && state.IsDue(moment)) state.Resume();
    } catch (...) {
      // Ending it keeps a condition that throws from being asked again on every pass.
      state.isOver = true;
      ReportException(state.owner.Get());
    }
  }
}

void RoutineScheduler::FreeEnded() {
  // Ended routines stay listed until here, so that ResumeDue can go by index; this must not run
  // during a pass.
  std::erase_if(routines, [](const auto& state) { return state->isOver; });
}

}  // namespace engine
