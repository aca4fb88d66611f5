// Bosses that fight from a phase table. The engine runs the current phase's override, if it has one, and then
// its normal list; the entries call the boss's own attacks. A boss derives from HitPointPhaseBoss or
// TimedPhaseBoss, which say when the phase changes, and fills in the hooks that it needs.
#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#include "game/bosses/boss_action.h"
#include "game/bosses/phases/phase_table.h"

namespace korvane {

class PhaseEngine : public BossAction {
 public:
  // Drops every routine of the boss and begins the current phase. Content makes the first call.
  virtual void StartBossAction();

  // The current phase's last entry of that name, else its first entry; null, and logged, if it has none.
  const ActionInPhase* GetActionInPhase(std::string_view actionName);
  const ActionInOverride* GetActionInOverride(std::string_view actionName);
  std::vector<BulletData> GetBulletDataAction(std::string_view actionName);
  // Fire that entry's guns in turn.
  void ShootGunInAction(std::string_view actionName);
  void ShootGunInOverrideAction(std::string_view actionName);

  // Each attack of an override reports its end; after the last one the boss returns to its normal list.
  void FinishOverrideStep() { CheckEndOverride(++dem); }
  virtual void CheckEndOverride(int count);

  void Restart() override;
  static void Describe(Schema<PhaseEngine>& s);

  int phase = 0;
  bool isOverride = false;

 protected:
  // Where a boss goes for its override, and comes back to.
  static constexpr Vec3 kStage{0, 4, 0};

  virtual const PhaseActions& CurrentPhase() const = 0;
  // Before a look-up or a list takes the current phase.
  virtual void OnLookup() {}
  virtual bool MayOverride() { return true; }
  // The attacks have been cut short: put away whatever they left showing.
  virtual void OnActionsStopped() {}
  virtual void OnNormalActionStart() {}
  // Before the override's first entry.
  virtual Routine PrepareOverride() { co_return; }
  // After its last one, and before the next path and the normal list.
  virtual Routine LeaveOverride();
  Routine ReturnToStage();
  Routine StartNormalAction();
  Routine StartOverrideAction();

  // Seconds before the first entry of a normal list.
  float firstActionDelay = 0;
  // A restart during an override stops its return move and sends the boss on its way; otherwise the move goes
  // on.
  bool tidiesCutOverride = true;
  // The override list sets isOverride; otherwise the boss's own override attacks do.
  bool overrideListMarks = true;
  // How many steps of the override have finished.
  int dem = 0;

 private:
  Routine EndOverride();
  // A looped entry attacks now and then every timeLoop seconds, each time as the current phase's entry of
  // that name, until the boss restarts its phase or is disabled.
  void LoopAction(std::string actionName, float timeLoop);
  Routine StartLoopAction(std::string actionName, float timeLoop);
};

struct PhaseTest {
  // The phase begins at its share as well as below it.
  bool inclusive = false;
  // The first phase tested; below it the boss keeps its phase.
  int lowest = 1;
};

// The last phase whose share of `maxHP` is above `currentHP`, or else `current`: never back to phase 0.
template <class Phase>
int PhaseByHitPoints(const std::vector<Phase>& phases, int currentHP, int maxHP, int current,
                     PhaseTest test = {}) {
  for (int index = std::ssize(phases) - 1; index >= test.lowest; --index) {
    const float threshold = phases[index].hpPercent * static_cast<float>(maxHP) / 100;
    if (test.inclusive ? threshold >= currentHP : threshold > currentHP) return index;
  }
  return current;
}

// Content's rules for a boss's phases, whose entry at `phase` its attacks read: one at least, the first among
// them, and where hit points choose the phase, shares that fall from phase to phase.
template <class Phase>
void CheckPhases(const std::vector<Phase>& phases, int phase) {
  if (phases.empty()) throw std::runtime_error("a boss needs a phase at least");
  if (phase < 0 || phase >= std::ssize(phases))
    throw std::runtime_error(fmt::format("phase {} is not one of the {}", phase, phases.size()));
}

template <class Phase>
void CheckPhasesByHitPoints(const std::vector<Phase>& phases, int phase) {
  CheckPhases(phases, phase);
  if (!std::ranges::is_sorted(phases, std::greater{}, &Phase::hpPercent))
    throw std::runtime_error("hpPercent must fall from phase to phase");
}

class HitPointPhaseBoss : public PhaseEngine {
 public:
  int GetNumberPhase();
  bool CheckChangePhase();

  void Restart() override;
  void OnHitPointsLost() override;
  static void Describe(Schema<HitPointPhaseBoss>& s);

 protected:
  const PhaseActions& CurrentPhase() const override { return phaseData.at(phase); }
  bool MayOverride() override;

  std::vector<PhaseData> phaseData;
  PhaseTest phaseTest;

 private:
  // A boss that an assault takes up again does not open with its override. This is set a little later.
  bool isAssault = false;
};

// It stays in its last phase.
class TimedPhaseBoss : public PhaseEngine {
 public:
  void StartBossAction() override;
  void ChangePhase();
  static void Describe(Schema<TimedPhaseBoss>& s);

  // Whole seconds are counted off.
  float currentTime = 0;

 protected:
  const PhaseActions& CurrentPhase() const override { return phaseData.at(phase); }

  // The phase's clock shows these seconds left.
  virtual void OnClockShown(float /*seconds*/) {}

  std::vector<PhaseDataChangeTime> phaseData;

 private:
  Routine StartCountdownTime(float time);
};

}  // namespace korvane
