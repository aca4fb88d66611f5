// The phase engine as the world bosses of worlds 12 to 18 run it. It is the campaign's (PhaseEngine), with
// these differences: a restart does not tidy up a cut-short override, so a return move under way still ends
// in a normal list; every name look-up takes the phase afresh; a normal list switches the body collider on;
// and an override ends, once its steps have all reported, with a move to the stage, a rest, the next path and
// the normal list. Each boss sets its WorldPhaseRules and stages the rest in the hooks. docs/bosses.md has
// the table.
#pragma once

#include "game/bosses/boss_collision.h"
#include "game/bosses/phases/phase_engine.h"

namespace engine {
class Collider;
}

namespace korvane {

class MainScene;

// Where the level puts that edge or corner of the screen; the standard screen's where it has no such anchor.
Vec3 ScreenAnchor(Ref<Object> MainScene::* anchor);

struct WorldPhaseRules {
  PhaseTest test;
  // Where an override's end takes it, and how long it rests there before its next path.
  Vec3 stage{0, 4, 0};
  float returnSeconds = 1;
  float restAfterReturn = 1.5f;
  // Writes "True" or "False" to the error log at each step of the override that reports, as the octopus and
  // the Hydra do.
  bool tellsOverrideEnd = false;
};

class WorldBossAction : public HitPointPhaseBoss {
 public:
  explicit WorldBossAction(WorldPhaseRules rules = {});

  // Ends the override when `count` is the number of its steps.
  void CheckEndOverride(int count) override;
  void Die(EnemyKilledBy type) override;

  void OnCreated() override;
  void OnStarted() override;
  static void Describe(Schema<WorldBossAction>& s);

 protected:
  void OnLookup() override { GetNumberPhase(); }
  void OnNormalActionStart() override;
  // Once every step of the override has reported.
  virtual void EndOverrideRun();
  // Where EndOverrideRun's move ends, and after its rest, before the normal list.
  virtual void OnReturnedToStage() {}
  virtual void OnBackFromOverride() {}
  void StartNormalList() { StartRoutine(StartNormalAction()); }

  // The body's first collider.
  Ref<Collider> collider;
  WorldPhaseRules rules;
};

// What every world boss's collision shares: its hit points are kept in an assault, it does not flash, and its
// phase is looked at after every hit.
inline constexpr BossHitRules kWorldBossHits{
    .fightsAssault = true, .diesInDeadZone = false, .flashes = false, .phaseOnEveryHit = true};

}  // namespace korvane
