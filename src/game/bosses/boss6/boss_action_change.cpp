// The Harrier, which fights from a phase table. When a phase with an override begins it flies into a rage,
// leaves the screen, and dives through it several times before it comes back.
#include "engine/animation/animator.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "game/bosses/boss6/arrow_bullet.h"
#include "game/bosses/boss_collision.h"
#include "game/bosses/phases/phase_engine.h"
#include "game/enemies/attached_effects.h"
#include "game/fight/shots/ubh_shot_ctrl.h"

namespace korvane {
namespace {

constexpr Vec3 kAboveScreen{0, 12, 0};
constexpr float kFirstActionDelay = 1.5f;
// The boss can still be hit while it gathers; its colliders go off when this time is over.
constexpr float kGatherSeconds = 3.7f;
constexpr float kGatheredToRage = 0.3f;
constexpr float kRageToExit = 0.5f;
constexpr float kExitToDive = 1;
constexpr float kLastDiveToSweep = 1.5f;
constexpr float kRippleInterval = 0.2f;
constexpr float kBroadsideInterval = 0.1f;

// For the fan-out attacks, an entry's gun only holds the guns that fire.
std::vector<Ref<UbhShotCtrl>> GunsBelow(const std::vector<BulletData>& entries) {
  std::vector<Ref<UbhShotCtrl>> guns;
  for (const BulletData& entry : entries) {
    for (const Ref<Object> child : entry.bulletInfo->object->Children())
      guns.push_back(child->GetComponent<UbhShotCtrl>());
  }
  return guns;
}

// The wait also follows the last effect, so four effects at 0.2 seconds hold the caller for 0.8.
Routine LightInTurn(AttachedEffects effects, float interval) {
  for (const Ref<ParticleSystem> effect : effects) {
    ShowEffect(effect);
    co_await Seconds(interval);
  }
}

}  // namespace

struct BossTestCollision : BossCollision {
  BossTestCollision() : BossCollision({.fightsAssault = true, .reportsToPartner = false, .flashes = false}) {}
};
REGISTER_COMPONENT(BossTestCollision);

class BossActionChange : public HitPointPhaseBoss {
 public:
  BossActionChange() { firstActionDelay = kFirstActionDelay; }

  // A view is enough here, as the name is used before the call returns. The routines below take a
  // string of their own, because a coroutine can outlive its caller's.
  void ShootSkill1(std::string_view actionName) {
    anim->SetTrigger("isAttack1");
    ShootGunInAction(actionName);
  }

  // The guns fire one after another. Without guns nothing is lit.
  Routine ShootSkill2Phase1(std::string actionName) {
    const std::vector<BulletData> entries = GetBulletDataAction(actionName);
    if (!entries.empty()) co_await LightInTurn(effectSkill2, kRippleInterval);
    for (const Ref<UbhShotCtrl> gun : GunsBelow(entries)) {
      gun->StartShotRoutine();
      co_await Seconds(kRippleInterval);
    }
    // The lights stay on until 0.2 seconds after the last gun has started.
    HideEffects(effectSkill2);
  }

  // The guns fire together. Without guns nothing is lit.
  Routine ShootSkill2Phase2(std::string actionName) {
    const std::vector<BulletData> entries = GetBulletDataAction(actionName);
    if (entries.empty()) co_return;
    co_await LightInTurn(effGun2Phase2, kBroadsideInterval);
    for (const Ref<UbhShotCtrl> gun : GunsBelow(entries))
      gun->StartShotRoutine();
    HideEffects(effGun2Phase2);
  }

  // The rage.
  Routine OverrideSkill1(std::string actionName) {
    const ActionInOverride* step = GetActionInOverride(actionName);
    if (!step) co_return;
    // The path is paused first, or it and the tween would both be moving the boss.
    M_SplineMove()->Pause();
    co_await Finished(Tweens::Move(object, kStage, step->moveDuration).SetEase(step->ease));
    ShowEffect(effectBeforeOverride);
    co_await Seconds(kGatherSeconds);
    SetHittable(false);
    HideEffect(effectBeforeOverride);
    co_await Seconds(kGatheredToRage);
    anim->SetTrigger("isRage");
    ShowEffects({rageParticle, overLoadParticle});
    FinishOverrideStep();
  }

  // One dive.
  Routine OverrideSkill2(std::string actionName) {
    const ActionInOverride* step = GetActionInOverride(actionName);
    if (!step) co_return;
    // Puts out what OverrideSkill1 lit. Each dive runs this whole routine, so later dives also
    // wait the 1.5 seconds before the arrow starts, though the boss is already above the screen.
    HideEffects({rageParticle, overLoadParticle});
    co_await Seconds(kRageToExit);
    object->SetPosition(kAboveScreen);
    co_await Seconds(kExitToDive);
    // Awaited, so the step is not reported finished until the arrow has flown its whole line.
    co_await arrowBullet->AttackFlowPlayer(step->moveDuration);
    FinishOverrideStep();
  }

  void OnCreated() override {
    HitPointPhaseBoss::OnCreated();
    // The arrow is an object of its own, made once per boss and kept above the screen between
    // rages. The boss has to destroy it in OnDestroyed.
    arrowBullet = Instantiate(arrowPrefab, kAboveScreen, kNoRotation)->GetComponent<ArrowBullet>();
  }

  // The routines go first, so that none of them can start another tween or effect. The move to the
  // stage is a tween on the object and is killed separately.
  void OnDefeated() override {
    StopAllRoutines();
    Tweens::Kill(object);
    OnActionsStopped();
  }

  void OnDisabled() override {
    HitPointPhaseBoss::OnDisabled();
    OnActionsStopped();
  }

  void OnDestroyed() override {
    // The arrow may never have been made, or may already be gone.
    if (arrowBullet) arrowBullet->object->Destroy();
  }

  static void Describe(Schema<BossActionChange>& s) {
    s.Base<HitPointPhaseBoss>().Fields(
        FIELD(arrowPrefab).Required(), FIELD(anim).Required(), FIELD(rageParticle), FIELD(overLoadParticle),
        FIELD(effectBeforeOverride), FIELD(effectSkill2), FIELD(effGun2Phase2));
    // Two operations have no method of their own. ShootSkill3 fires its guns without an animation,
    // and ShootSkill4 is ShootSkill1 under a second name, with the same isAttack1 trigger.
    s.Operations(OP(ShootSkill1), OP(ShootSkill2Phase1), OP(ShootSkill2Phase2), OP(OverrideSkill1),
                 OP(OverrideSkill2), MethodOperation<&BossActionChange::ShootGunInAction>("ShootSkill3"),
                 MethodOperation<&BossActionChange::ShootSkill1>("ShootSkill4"));
  }

 private:
  // Clears away whatever an interrupted attack may have left: lights, rage effects and an arrow in
  // flight. It is also called on defeat and when the boss is disabled, so it must do no harm when
  // nothing is going on.
  void OnActionsStopped() override {
    HideEffects(effectSkill2);
    HideEffects(effGun2Phase2);
    HideEffects({effectBeforeOverride, rageParticle, overLoadParticle});
    if (arrowBullet) arrowBullet->TurnBackPosition(kAboveScreen);
  }

  // A phase that begins during the entrance drops the wave's own order to slow down.
  void OnNormalActionStart() override { Cruise(); }

  // Follows the last dive: 1.5 seconds of quiet, the arrow's sweep, then the boss's return. The
  // sweep leaves the arrow hidden at (0, 10) with its line's points still set; the last call
  // clears them and puts it back at (0, 12).
  Routine LeaveOverride() override {
    co_await Seconds(kLastDiveToSweep);
    // This wait includes the arrow's timeActive, so a larger value there holds back the boss's
    // return.
    co_await arrowBullet->ActionEnd();
    co_await ReturnToStage();
    arrowBullet->TurnBackPosition(kAboveScreen);
  }

  Template arrowPrefab;
  Ref<Animator> anim;
  Ref<ParticleSystem> effectBeforeOverride;
  Ref<ParticleSystem> rageParticle;
  Ref<ParticleSystem> overLoadParticle;
  AttachedEffects effectSkill2;
  AttachedEffects effGun2Phase2;

  // Null until OnCreated has run, which is why the clean-up methods check it.
  Ref<ArrowBullet> arrowBullet;
};
REGISTER_COMPONENT(BossActionChange);

}  // namespace korvane
