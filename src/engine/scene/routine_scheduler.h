// Keeps the running routines and resumes them when their waits end. Only the scene's own files use it.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace engine {

struct RoutineState {
  RoutineState(Component& owner, std::string_view name, Routine routine);

  void Resume();
  void Suspend(std::coroutine_handle<> waiting, Wait newWait);
  bool IsDue(Wait::Moment moment) const;

  Ref<Component> owner;
  std::string name;
  bool isOver = false;

 private:
  Routine routine;
  // The innermost of the nested routines.
  std::coroutine_handle<> resumePoint;
  Wait wait;
  int64_t waitFrame = 0;
  double dueAt = 0;
};

namespace RoutineScheduler {

// Runs the routine up to its first wait.
void Start(const std::shared_ptr<RoutineState>& state);
void ResumeDue(Wait::Moment moment);
void FreeEnded();

}  // namespace RoutineScheduler
}  // namespace engine
