// The Phantom. It fires from its fins and then from its mouth, and cages the ship between two beams from the
// tips of its head. When they go out it flickers, and is somewhere else. In its second form they sweep wider.
#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/tween/tween_components.h"
#include "game/bosses/boss_action.h"
#include "game/bosses/boss_collision.h"
#include "game/bosses/weapons/boss_gun.h"
#include "game/enemies/lasers/enemy_beam.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kCenterGunDelay = 1.6f;
constexpr float kChargeSeconds = 3;
// Counted from the moment the beam burns, so it includes kSweepDelay: 0.5 seconds held still, then
// 4.5 with the sweep under way.
constexpr float kBurnSeconds = 5;
constexpr float kSweepDelay = 0.5f;
constexpr float kHalfBlinkSeconds = 0.5f;

}  // namespace

struct Boss5Collision : BossCollision {
  Boss5Collision() : BossCollision({.changesForm = true}) {}
};
REGISTER_COMPONENT(Boss5Collision);

struct Boss5MainWeanponMiniGun : BossGun {};
REGISTER_COMPONENT(Boss5MainWeanponMiniGun);

struct Boss5MainWeanponCenter : RestartingGun {};
REGISTER_COMPONENT(Boss5MainWeanponCenter);

// Its beam points at an object, which a tween moves.
class Boss5LaserGun : public Component {
 public:
  // The cycle runs as a routine of the gun, not of the boss, so it is the gun that has to stop it.
  void ShootLaserStep1() { StartRoutine(Cycle()); }

  // The routine is stopped before the beam goes out. Left running, the cycle could light the beam
  // again or send a defeated boss into a blink.
  void StopShootLaserWhenDie() {
    StopAllRoutines();
    Extinguish();
  }

  // Turns the beam toward its target in every frame. The sweep itself is nothing but the tween
  // moving that target.
  void OnFrame() override {
    beam->object->SetAngle(AngleOf(tweenLaserTarget->object->Position2D() - beam->object->Position2D()));
  }

  void OnDisabled() override { Extinguish(); }

  static void Describe(Schema<Boss5LaserGun>& s) {
    s.Base<Component>().Fields(FIELD(thisLaserSetBlink), FIELD(animLaserGun).Required(),
                               FIELD(beam).Required(), FIELD(tweenLaserTarget).Required(),
                               FIELD(xTweenLaserTargetStep1), FIELD(xTweenLaserTargetStep2));
  }

 private:
  Routine Cycle();

  // Puts the target back where its tween begins, so that the next beam charges along the starting
  // line and not where the last sweep ended.
  void Extinguish() {
    beam->Extinguish();
    tweenLaserTarget->SetEnabled(false);
    tweenLaserTarget->ResetToBeginning();
  }

  // The boss blinks when this beam goes out.
  bool thisLaserSetBlink = true;
  Ref<Animator> animLaserGun;
  Ref<EnemyBeam> beam;
  Ref<PositionTween> tweenLaserTarget;
  // Where the sweep ends, in each of the boss's forms.
  float xTweenLaserTargetStep1 = 2;
  float xTweenLaserTargetStep2 = 8;
};
REGISTER_COMPONENT(Boss5LaserGun);

class Boss5Action : public BossAction {
 public:
  void ShootMainWeapon(int timeDelay) {
    StartAttack("Guns", timeDelay, [this] {
      boss5MainWeanponMiniGunLeft->ShootMainWeaponStep1();
      boss5MainWeanponMiniGunRight->ShootMainWeaponStep1();
      // In every round the center gun follows the two side guns by 1.6 seconds.
      Delay(this, kCenterGunDelay, [this] { boss5MainWeanponCenter->ShootMainWeaponStep1(); });
    });
  }

  void ShootLaser(int timeDelay) {
    StartAttack("Laser", timeDelay, [this] {
      boss5LaserGunLeft->ShootLaserStep1();
      boss5LaserGunRight->ShootLaserStep1();
    });
  }

  // Takes a second in all. The boss halts and flickers, jumps after half a second, and after
  // another half takes a new path and turns solid again.
  Routine Blink() {
    M_SplineMove()->Pause();
    Flicker(true);
    co_await Seconds(kHalfBlinkSeconds);
    // The old path is given up before the jump, since the boss will not go back to it; SetNextPath
    // chooses another afterwards.
    M_SplineMove()->Stop();
    object->SetPosition2D(Random::Pick(listPoinBlink));
    co_await Seconds(kHalfBlinkSeconds);
    SetNextPath();
    Flicker(false);
  }

  // Stopping the boss's own routines also ends a blink, which Cycle starts on the boss. The beams'
  // cycles belong to the guns and are stopped through them.
  void OnDefeated() override {
    StopAllRoutines();
    boss5LaserGunLeft->StopShootLaserWhenDie();
    boss5LaserGunRight->StopShootLaserWhenDie();
  }

  // The base stops all routines, perhaps in the middle of a blink, which then never reaches its
  // own Flicker(false). Without this call the boss could come back half faded.
  void OnDisabled() override {
    BossAction::OnDisabled();
    Flicker(false);
  }

  static void Describe(Schema<Boss5Action>& s) {
    s.Base<BossAction>().Fields(FIELD(boss5MainWeanponCenter).Required(),
                                FIELD(boss5MainWeanponMiniGunLeft).Required(),
                                FIELD(boss5MainWeanponMiniGunRight).Required(),
                                FIELD(boss5LaserGunLeft).Required(), FIELD(boss5LaserGunRight).Required(),
                                FIELD(tweenAlphaBlink).Required(), FIELD(listPoinBlink).Required());
    s.Operations(OP(ShootMainWeapon), OP(ShootLaser));
  }

 private:
  // The tween is restarted in both cases: flickering begins from opaque, and switching it off
  // leaves the boss opaque instead of at a chance alpha.
  void Flicker(bool flickers) {
    tweenAlphaBlink->Restart();
    tweenAlphaBlink->SetEnabled(flickers);
  }

  Ref<Boss5MainWeanponCenter> boss5MainWeanponCenter;
  Ref<Boss5MainWeanponMiniGun> boss5MainWeanponMiniGunLeft;
  Ref<Boss5MainWeanponMiniGun> boss5MainWeanponMiniGunRight;
  Ref<Boss5LaserGun> boss5LaserGunLeft;
  Ref<Boss5LaserGun> boss5LaserGunRight;
  // It starts from opaque.
  Ref<AlphaTween> tweenAlphaBlink;
  // In the world's coordinates.
  std::vector<Vec2> listPoinBlink;
};
REGISTER_COMPONENT(Boss5Action);

Routine Boss5LaserGun::Cycle() {
  const Ref<Boss5Action> boss = object->GetComponentInParent<Boss5Action>();
  // The form is read once per cycle. A boss that changes form while a beam is burning finishes
  // that sweep at 2, and the next one goes to 8.
  tweenLaserTarget->to.x = boss->bossDamged ? xTweenLaserTargetStep2 : xTweenLaserTargetStep1;
  animLaserGun->SetTrigger("isAttack1");
  beam->Charge();
  co_await Seconds(kChargeSeconds);

  animLaserGun->SetTrigger("isAttack2");
  beam->Burn();
  co_await Seconds(kSweepDelay);
  tweenLaserTarget->Restart();
  co_await Seconds(kBurnSeconds - kSweepDelay);

  animLaserGun->SetTrigger("isAttack3");
  Extinguish();
  // The blink is started on the boss so that it belongs to the boss's routines. Both guns fire on
  // the same timeline, so with this flag set on both, two blinks would start together; clearing it
  // on one gun leaves a single blink.
  if (thisLaserSetBlink) boss->StartRoutine(boss->Blink());
}

}  // namespace korvane
