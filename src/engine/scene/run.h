// One start of the game, from launch to quit. Only one exists at a time; whoever owns it (the window, the
// headless player, a test) calls Step sixty times for each second of play.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/run_wide.h"

// Gives a subsystem its turn in every frame:  ON_PHASE(Tweens) { AdvanceTweens(); }
#define ON_PHASE(phase) ENGINE_PHASE_HOOK(::engine::Phase::phase, ENGINE_UNIQUE(onPhase))
#define ENGINE_PHASE_HOOK(phase, name)                                                 \
  static void name();                                                                  \
  static const bool ENGINE_PASTE(name, _) = ::engine::AtPhase(phase, __FILE__, &name); \
  static void name()

namespace engine {

// In the order of a frame. Within a phase, hooks run in the order of their files' names.
enum class Phase {
  // First: the scene loader (content/scenes.cpp) opens a scene that is due.
  ChangeScene,
  // Only in a frame that changes the scene: the old one is gone and the new one not yet built.
  BetweenScenes,
  Input,
  Network,
  // Once for each physics step, after OnPhysicsStep.
  Physics,
  // After OnFrame, before the routines.
  Motion,
  Timers,
  Tweens,
  Animation,
  // After OnLateFrame.
  Layout,
  // After destruction.
  Save,
  // Only when the run is killed: nothing that happens from then on is saved.
  Killed,
};

bool AtPhase(Phase phase, const char* file, void (*hook)());
// Calls the phase's hooks; the scene change calls BetweenScenes inside its own.
void RunPhase(Phase phase);

struct RunOptions {
  // Where the saved game lives. Empty: in memory only.
  std::string dataFolder;
  std::string serverUrl;
  // The platform reports no network.
  bool offline = true;
  // No window and no sound device.
  bool headless = true;
  // As if the machine had no sound device: the game says that it is silent.
  bool noSoundDevice = false;
  uint64_t seed = 1;
};

class Run {
 public:
  explicit Run(RunOptions options = {});
  // Tells every component that the game quits, destroys everything and resets the run-wide statics.
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  void Step();
  void SetPaused(bool paused);
  // The run ends as a killed process does: no component hears of the quit, and nothing that happens from
  // now on is saved.
  void Kill();

  static const RunOptions& Options();
  // Asks the owner to end the run after this frame.
  static void Quit();
  static bool WantsToQuit();
  // For this frame: something moves without the player's input (a fight), so the window keeps painting every
  // frame, however long it has been left alone.
  static void KeepAwake();
  // Whether the last frame was kept awake.
  static bool IsAwake();

 private:
  void StepPhysics();

  double physicsDebt = 0;
  bool isPaused = false;
  bool isKilled = false;
};

}  // namespace engine
