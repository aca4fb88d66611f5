// Ironclaw. It stands still to fire its mortar, spits from its head, and launches missiles that leave fires
// behind. In the tutorial it does not die, but limps away.
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_components.h"
#include "game/bosses/boss_action.h"
#include "game/bosses/boss_collision.h"
#include "game/bosses/weapons/boss_gun.h"
#include "game/bosses/weapons/lingering_hazard.h"
#include "game/bosses/weapons/missile_shots.h"
#include "game/fight/battle.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/scene/hud/panel_boss_healbar.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kStaggerSeconds = 2.5f;
constexpr int kFleeingHP = 1'000'000;
constexpr Vec3 kRefuge{0, 22, 0};
constexpr float kFlightSeconds = 4;

}  // namespace

struct Boss2Collision : BossCollision {
  Boss2Collision() : BossCollision({.fightsAssault = true, .hitLine = "boss 2 TakeDamage"}) {}
};
REGISTER_COMPONENT(Boss2Collision);

struct Boss2MainWeanponHead : BossGun {
  Boss2MainWeanponHead() : BossGun({.windUp = 2, .stopDelay = 0.6f, .effectDelay = 0.6f}) {}
};
REGISTER_COMPONENT(Boss2MainWeanponHead);

struct Boss2MissileExplosion : LingeringHazard {
  Boss2MissileExplosion() : LingeringHazard(4.5f) {}
};
REGISTER_COMPONENT(Boss2MissileExplosion);

class Boss2Action : public BossAction {
 public:
  void ShootMainWeapon(int timeDelay) { StartWeapon("Main", timeDelay, boss2MainWeanponGun); }
  void ShootMainWeaponHead(int timeDelay) { StartWeapon("Head", timeDelay, boss2MainWeanponHead); }
  void ShootMissile(int timeDelay) { StartWeapon("Missile", timeDelay, boss2MissileGun); }

  void Restart() override {
    BossAction::Restart();
    boss2Pausing = false;
    if (tweenPosition) tweenPosition->SetEnabled(false);
  }

  void OnDefeated() override {
    if (!GameContext::inSceneTutorial()) return;
    bossFx = true;
    StopAllRoutines();
    StartRoutine(GoOutMapTutorial());
  }

  static void Describe(Schema<Boss2Action>& s) {
    s.Base<BossAction>().Fields(FIELD(boss2MainWeanponGun).Required(), FIELD(boss2MainWeanponHead).Required(),
                                FIELD(boss2MissileGun).Required(), FIELD(tweenPosition), FIELD(partingShot));
    s.Operations(OP(ShootMainWeapon), OP(ShootMainWeaponHead), OP(ShootMissile));
  }

  // The mortar holds it in place, and the missiles must not move it on.
  bool boss2Pausing = false;

 private:
  // The dead zone ends its flight.
  Routine GoOutMapTutorial() {
    M_SplineMove()->Stop();
    if (const Ref<PanelBossHealbar> bar = PanelBossHealbar::Instance()) bar->HideBossHealbar();
    // The blast of a boss's death, on it, so that it goes along once the boss takes flight.
    if (const Ref<Object> blast = EffectList::Play(&EffectList::bossDie, object->Position())) {
      blast->SetParent(object);
      blast->SetLocalPosition(Vec3{0});
    }
    SetHittable(false);
    if (tweenPosition) tweenPosition->Restart();
    co_await RealSeconds(kStaggerSeconds);

    if (tweenPosition) tweenPosition->SetEnabled(false);
    currentHP = kFleeingHP;
    SetHittable(true);
    // A report of the tutorial, which carries errors alone, says that it fled.
    Log::Error("GooutMap");
    if (partingShot) partingShot->StartShotRoutine();
    Tweens::Move(object, kRefuge, kFlightSeconds);
  }

  Ref<BossGun> boss2MainWeanponGun;
  Ref<BossGun> boss2MainWeanponHead;
  Ref<BossGun> boss2MissileGun;
  // Its shudder in the tutorial, and the gun that it fires as it leaves.
  Ref<PositionTween> tweenPosition;
  Ref<UbhShotCtrl> partingShot;
};
REGISTER_COMPONENT(Boss2Action);

class Boss2MainWeanponGun : public BossGun {
 public:
  Boss2MainWeanponGun() : BossGun({.windUp = 2.8f, .effectDelay = 1}) {}

  void ShootMainWeaponStep2() override {
    Hold(true);
    BossGun::ShootMainWeaponStep2();
  }

  void ShootMainWeaponStep3() override {
    BossGun::ShootMainWeaponStep3();
    Delay(this, timing.effectDelay, [this] { Hold(false); });
  }

 private:
  void Hold(bool held) {
    const Ref<Boss2Action> boss = Boss().As<Boss2Action>();
    boss->boss2Pausing = held;
    held ? boss->M_SplineMove()->Pause() : boss->M_SplineMove()->Resume();
  }
};
REGISTER_COMPONENT(Boss2MainWeanponGun);

// Halts the boss for the length of a salvo.
class Boss2MissileGun : public BossGun {
 public:
  Boss2MissileGun() : BossGun({.windUp = 0.1f}) {}

  void ShootMainWeaponStep2() override {
    Boss()->M_SplineMove()->Pause();
    BossGun::ShootMainWeaponStep2();
    Delay(this, timeDelayResumeMove, [this] { ShootMainWeaponStep3(); });
  }

  void ShootMainWeaponStep3() override {
    if (!Boss().As<Boss2Action>()->boss2Pausing) Boss()->M_SplineMove()->Resume();
    BossGun::ShootMainWeaponStep3();
  }

  static void Describe(Schema<Boss2MissileGun>& s) { s.Base<BossGun>().Fields(FIELD(timeDelayResumeMove)); }

 private:
  float timeDelayResumeMove = 0.36f;
};
REGISTER_COMPONENT(Boss2MissileGun);

// A salvo with a flash at the muzzle.
class CtrlMissileBoss2 : public CtrlMissileBase {
 public:
  CtrlMissileBoss2() { numMissile = 1; }

  static void Describe(Schema<CtrlMissileBoss2>& s) {
    s.Base<CtrlMissileBase>().Fields(FIELD(effectStep1Gun));
  }

 private:
  void FireMissile() override {
    ShowEffect(effectStep1Gun);
    CtrlMissileBase::FireMissile();
  }

  Ref<ParticleSystem> effectStep1Gun;
};
REGISTER_COMPONENT(CtrlMissileBoss2);

}  // namespace korvane
