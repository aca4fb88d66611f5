// The HUD's counter of whatever an extra mode is played for: craft rescued, time left or waves survived. It
// saves the progress that the result screen rewards, and ends the level when the mode's goal or time is up.
#pragma once

#include <vector>

#include "core/save/extra_mode_types.h"
#include "core/singleton.h"

namespace engine {
class Label;
}

namespace korvane {

class PanelReSourceNewModeExtra : public Singleton<PanelReSourceNewModeExtra> {
 public:
  static void Describe(Schema<PanelReSourceNewModeExtra>& s);

  void SetUiNewModeExtra(Mode_Extra mode);
  // For the time raid the amount is seconds, which are added to its limit.
  void SetNumberResourceNewModeExtra(Mode_Extra mode, float amount);

  void OnDisabled() override;

 private:
  // What one mode shows, and has counted.
  struct Counter {
    static void Describe(Schema<Counter>& s);

    Ref<Object> group;
    Ref<Label> label;
    float amount = 0;
  };

  Counter& CounterOf(Mode_Extra mode) { return counters.at(ToInt(mode)); }
  bool HasCounter(Mode_Extra mode) const;
  void ShowRescued();
  void ShowTimeLeft();
  float TimeLeft();
  void ChangeUIAddTimer(float seconds);
  Routine TimePlayNewModeExtraTimer();
  void OnNextWave(int endedWave);
  // Gives the waves that have been passed.
  int CountWave(int wave, Label& label);

  // In the order of Mode_Extra.
  std::vector<Counter> counters;
  // Each rises and fades by itself once it is activated.
  std::vector<Ref<Label>> lnumResourceModeTimerAdd;
  Ref<Label> lnumWaveTimer;
  int numberWaveRescueEnd = 24;
  int numWave = 0;
  int timerSteps = 0;
};

// Scenery that scrolls by a position tween, whose end calls StartLoop.
class BackGroundWallExtraMode : public Component {
 public:
  static void Describe(Schema<BackGroundWallExtraMode>& s);

  void StartLoop();
};

}  // namespace korvane
