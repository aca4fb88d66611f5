/*
 * Plays one run of the game frame by frame. Subsystems register hooks by phase, and Step calls the
 * phases in a fixed order, woven together with the Stage's component hooks and the waiting
 * routines. The options and flags are shared by the whole program, so a new run resets them.
 */
#include "engine/scene/run.h"

#include <map>

#include "engine/base/random.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/stage.h"

namespace engine {
namespace {

// By phase and file, so that the order does not depend on the linker.
using PhaseHooks = std::map<Phase, std::multimap<std::string_view, void (*)()>>;

// Built on first use, because hooks register from static initializers in other files, which may
// run before this file's own.
PhaseHooks& ThePhaseHooks() {
  static PhaseHooks hooks;
  return hooks;
}

RunOptions options;
bool isRunning = false;
bool wantsToQuit = false;
bool isAwake = false;

}  // namespace

void RunPhase(Phase phase) {
  for (const auto& [file, hook] : ThePhaseHooks()[phase])
    Guarded(nullptr, hook);
}

bool AtPhase(Phase phase, const char* file, void (*hook)()) {
  const std::string_view path = file;
  // "a/b/timers.cpp" is filed under "timers.cpp". Without a slash, npos + 1 wraps to 0 and keeps
  // the whole name.
  ThePhaseHooks()[phase].emplace(path.substr(path.rfind('/') + 1), hook);
  return true;
}

Run::Run(RunOptions newOptions) {
  if (isRunning) throw std::logic_error("only one run can exist at a time");
  options = std::move(newOptions);
  wantsToQuit = false;
  isAwake = false;
  Random::Seed(options.seed);
  try {
    CallRunStartHooks();
  } catch (...) {
    CallRunEndHooks();
    throw;
  }
  // Set only once the start hooks have succeeded: after a throw no destructor would run to clear
  // it.
  isRunning = true;
}

Run::~Run() {
  if (!isKilled) Stage::NotifyAll(&Component::OnApplicationQuit);
  Stage::Clear(Stage::Survivors::None);
  // After the clearing, so that the hooks of this phase see what the last component hooks changed.
  RunPhase(Phase::Save);
  CallRunEndHooks();
  options = {};
  isRunning = false;
}

void Run::Kill() {
  isKilled = true;
  RunPhase(Phase::Killed);
}

void Run::Step() {
  isAwake = false;
  Time::BeginFrame();
  RunPhase(Phase::ChangeScene);
  RunPhase(Phase::Input);
  RunPhase(Phase::Network);
  Stage::StartNewComponents();
  StepPhysics();
  Stage::Call(RepeatingHook::Frame);
  RunPhase(Phase::Motion);
  RoutineScheduler::ResumeDue(Wait::Moment::Frame);
  RunPhase(Phase::Timers);
  RunPhase(Phase::Tweens);
  RunPhase(Phase::Animation);
  // What this frame created is started before it is drawn.
  Stage::StartNewComponents();
  Stage::Call(RepeatingHook::LateFrame);
  RunPhase(Phase::Layout);
  RoutineScheduler::ResumeDue(Wait::Moment::EndOfFrame);
  Stage::DestroyDoomed();
  RunPhase(Phase::Save);
}

void Run::StepPhysics() {
  physicsDebt += Time::Delta();
  // A debt of 2.5 steps runs two and leaves half a step for later frames. The tolerance accepts a
  // debt that rounding left just short of a step.
  for (; physicsDebt >= Time::kPhysicsDelta - Time::kTolerance; physicsDebt -= Time::kPhysicsDelta) {
    Time::SetInPhysicsStep(true);
    Stage::Call(RepeatingHook::PhysicsStep);
    RunPhase(Phase::Physics);
    Time::SetInPhysicsStep(false);
    Stage::StartNewComponents();
  }
}

void Run::SetPaused(bool paused) {
  if (std::exchange(isPaused, paused) == paused) return;
  Stage::NotifyAll([paused](Component& component) { component.OnApplicationPause(paused); });
  RunPhase(Phase::Save);
}

const RunOptions& Run::Options() {
  return options;
}

void Run::Quit() {
  wantsToQuit = true;
}

bool Run::WantsToQuit() {
  return wantsToQuit;
}

void Run::KeepAwake() {
  isAwake = true;
}

bool Run::IsAwake() {
  return isAwake;
}

}  // namespace engine
