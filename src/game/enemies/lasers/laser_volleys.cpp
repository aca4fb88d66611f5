// The two enemies that fire fixed beams again and again: a glow, warning lines, then the beams. One turns its
// beams like the hands of a clock; the other may stand still while it fires.
#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "game/enemies/attached_effects.h"
#include "game/enemies/enemy_ability.h"
#include "game/enemies/lasers/enemy_beam.h"

namespace korvane {
namespace {

constexpr float kGlowSeconds = 1;
constexpr float kAfterburnSeconds = 0.1f;

}  // namespace

// Holds the whole course of a volley; a derived class decides whether the glow outlasts the
// warning and which operations it offers. With the default times a volley takes 1 + 1.75 + 2.5 +
// 0.1 = 5.35 seconds, so a shorter timeLoop starts the next one before the beams are out.
class LaserVolley : public EnemyAbility {
 public:
  void ShootLaserLoop(float timeLoop) { ShootAndRepeat(timeLoop, false); }

  // The beams go out by themselves.
  void OnDisabled() override { HideEffect(effectLaser); }
  static void Describe(Schema<LaserVolley>& s);

 protected:
  void ShootAndRepeat(float timeLoop, bool pausing);

 private:
  virtual bool GlowsWhileBurning() const = 0;
  Routine Volley(bool pausing);
  Routine RepeatVolley(float timeLoop, bool pausing);

  Ref<ParticleSystem> effectLaser;
  float timeWarning = 1.75f;
  float timeLaser = 2.5f;
  std::vector<Ref<EnemyBeam>> beams;
};

// On the object that carries the beams.
class EnemyLaserRoundter : public LaserVolley {
 public:
  void OnPhysicsStep() override { object->Rotate(2 * speedRotation * Time::kRealDelta); }
  // Each life starts its turning from the same angle, wherever the last one left it.
  void OnEnemyRestarted() override { object->SetLocalAngle(0); }
  static void Describe(Schema<EnemyLaserRoundter>& s) { s.Base<LaserVolley>().Fields(FIELD(speedRotation)); }

 private:
  bool GlowsWhileBurning() const override { return false; }

  // Half its degrees a second.
  float speedRotation = 35;
};

class EnemyVerticalLaserController : public LaserVolley {
 public:
  void PauseAndShotLaserLoop(float timeLoop) { ShootAndRepeat(timeLoop, true); }
  static void Describe(Schema<EnemyVerticalLaserController>& s) {
    s.Base<LaserVolley>().Operations(OP(PauseAndShotLaserLoop));
  }

 private:
  bool GlowsWhileBurning() const override { return true; }
};

// The flag goes to the loop as well, so later volleys pause or keep moving just as the first one
// did.
void LaserVolley::ShootAndRepeat(float timeLoop, bool pausing) {
  StartRoutine(Volley(pausing));
  if (BeginOnce()) StartRoutine(RepeatVolley(timeLoop, pausing));
}

Routine LaserVolley::Volley(bool pausing) {
  if (pausing) PausePath();
  SetTrigger("isAttack1");
  ShowEffect(effectLaser);
  co_await Seconds(kGlowSeconds);
  for (const Ref<EnemyBeam>& beam : beams)
    beam->Charge();
  co_await Seconds(timeWarning);
  SetTrigger("isAttack2");
  // The kind that keeps its glow loses it at the end of the volley, together with the beams.
  if (!GlowsWhileBurning()) HideEffect(effectLaser);
  // Burning hides the warning line by itself, so the beams need no Extinguish in between.
  for (const Ref<EnemyBeam>& beam : beams)
    beam->Burn();
  co_await Seconds(timeLaser + kAfterburnSeconds);
  for (const Ref<EnemyBeam>& beam : beams)
    beam->Extinguish();
  HideEffect(effectLaser);
  SetTrigger("isAttack3");
  // Only a volley that paused the path resumes it, so one fired on the move does not interfere
  // with a path that something else has stopped.
  if (pausing) ResumePath();
}

Routine LaserVolley::RepeatVolley(float timeLoop, bool pausing) {
  while (true) {
    // The wait comes first because ShootAndRepeat has already fired. With a timeLoop of 6, volleys
    // start at 0, 6 and 12 seconds.
    co_await Seconds(timeLoop);
    StartRoutine(Volley(pausing));
  }
}

void LaserVolley::Describe(Schema<LaserVolley>& s) {
  s.Base<EnemyAbility>().Fields(FIELD(effectLaser), FIELD(timeWarning), FIELD(timeLaser),
                                FIELD(beams).Required());
  s.Operations(OP(ShootLaserLoop));
}
// Only the two derived kinds are registered, since LaserVolley has a pure virtual method and
// cannot be created itself.
REGISTER_COMPONENT(EnemyLaserRoundter);
REGISTER_COMPONENT(EnemyVerticalLaserController);

}  // namespace korvane
