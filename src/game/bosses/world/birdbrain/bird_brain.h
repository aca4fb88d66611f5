// Bird Brain, the boss of world 12. Its phases go by the clock, not by its hit points: each lasts its
// `timeInPhase`, counted down on the HUD's boss timer, and the last goes on for as long as the fight does.
// Its skills fire the guns of the phase's entries of their own names; the second skill is a salvo that rolls
// from gun to gun behind a row of charge glows.
#pragma once

#include "game/bosses/boss_collision.h"
#include "game/bosses/phases/phase_engine.h"

namespace engine {
class ParticleSystem;
}

namespace korvane {

class BossBirdBrainPhaseTime : public TimedPhaseBoss {
 public:
  BossBirdBrainPhaseTime() { firstActionDelay = 1.5f; }

  void ShootSkill1() { ShootGunInAction("ShootSkill1"); }
  void ShootSkill3() { ShootGunInAction("ShootSkill3"); }
  void ShootSkill4() { ShootGunInAction("ShootSkill4"); }
  void ShootSkill2Phase1() { StartRoutine(StartShootSkill2Phase1("ShootSkill2Phase1")); }
  void ShootSkill2Phase2() { StartRoutine(StartShootSkill2Phase2("ShootSkill2Phase2")); }
  // The timer reads "boss_time" with the seconds left.
  void SetTimerBoss(float time);

  void OnStarted() override;
  static void Describe(Schema<BossBirdBrainPhaseTime>& s);

 protected:
  void OnClockShown(float seconds) override { SetTimerBoss(seconds); }
  void OnActionsStopped() override;
  void OnDefeated() override;

 private:
  Routine StartShootSkill2Phase1(std::string actionName);
  Routine StartShootSkill2Phase2(std::string actionName);

  std::vector<Ref<ParticleSystem>> effectSkill2;
  std::vector<Ref<ParticleSystem>> effGun2Phase2;
  Vec3 startArrow{0, 12, 0};
};

class BossBirdBrandPhaseTimeCollision : public BossCollision {
 public:
  BossBirdBrandPhaseTimeCollision() : BossCollision({}) {}
};

}  // namespace korvane
