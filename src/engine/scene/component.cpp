#include "engine/scene/component.h"

#include "engine/base/log.h"
#include "engine/scene/entity_memory.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/stage.h"

namespace engine {

Component::~Component() {
  StopAllRoutines();
}

void Component::SetEnabled(bool on) {
  if (std::exchange(enabled, on) != on) Stage::Refresh(*this);
}

void Component::RemoveComponent() {
  Stage::Doom(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return StartRoutine("", std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string_view name, Routine routine) {
  if (!object->IsActiveInScene()) {
    // Only when heard: making the object's path would ask the heap.
    if (Log::IsHeard(Log::Level::Debug))
      Log::Debug("{} is inactive: a routine of its {} is not started", object->Path(), type->name);
    return {};
  }
  const auto state = std::allocate_shared<RoutineState>(EntityMemory::RoutineAllocator<RoutineState>(), *this,
                                                        name, std::move(routine));
  if (!routines) {
    // Room for what a gun or a wave has going at once, so that the list is made once and does not grow in
    // a fight.
    constexpr size_t kUsualRoutines = 8;
    routines = std::make_unique<std::vector<std::weak_ptr<RoutineState>>>();
    routines->reserve(kUsualRoutines);
  }
  std::erase_if(*routines, [](const auto& held) { return held.expired(); });
  routines->push_back(state);
  RoutineScheduler::Start(state);
  return RoutineHandle(state);
}

void Component::StopRoutine(std::string_view name) {
  if (!routines) return;
  for (const auto& held : *routines) {
    if (const auto state = held.lock(); state && state->name == name) state->isOver = true;
  }
}

void Component::StopAllRoutines() {
  if (!routines) return;
  for (const auto& held : *routines)
    RoutineHandle(held).Stop();
  routines->clear();
}

}  // namespace engine
