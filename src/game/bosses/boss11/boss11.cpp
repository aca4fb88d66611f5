// The Leviathan. It has four repeating attacks, and its hit points decide which guns each of them fires.
#include "engine/animation/animator.h"
#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "game/bosses/boss_collision.h"
#include "game/bosses/phases/phase_engine.h"
#include "game/enemies/attached_effects.h"
#include "game/enemies/mini_phase.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kVentLightInterval = 0.15f;
constexpr float kCoreGlowSeconds = 1;
constexpr float kJawOpenSeconds = 0.2f;

}  // namespace

REGISTER_COMPONENT_AS("Boss11Collision", BossCollision);

// Its four attacks share one signature, because Boss11Action picks among them through a member
// pointer.
class Boss11GunMain : public Component {
 public:
  using Settings = ActionPropertiesChange;

  void ShootMainWeaponStep1(const Settings& settings) {
    AnimAttack1();
    FireAfterDelays(settings);
  }

  // The coroutine takes its settings by value, because it goes on after this call has returned and
  // a reference might not last that long.
  void ShootMainWeapon2(const Settings& settings) { StartRoutine(ShootMainWeaponStep2(settings)); }

  void ShootMainWeaponStep3(const Settings& settings) {
    ShowEffect(effectStepGun3);
    FireAfterDelays(settings);
    Delay(this, kCoreGlowSeconds, [this] { HideEffect(effectStepGun3); });
  }

  void ShootMainWeaponStep4(const Settings& settings) {
    AnimAttack1();
    // The jaw's time comes on top of each entry's own: with a timeDelaySkill of 0.5 the gun starts
    // after 0.7 seconds. The settings are copied, as the callback runs later.
    Delay(this, kJawOpenSeconds, [this, settings] { FireAfterDelays(settings); });
  }

  void StopShootMainWeapon() {
    for (const Ref<UbhShotCtrl> gun : object->GetComponentsInChildren<UbhShotCtrl>())
      gun->StopShotRoutine();
  }

  void OnDisabled() override {
    HideEffects(effectStepGun2);
    HideEffect(effectStepGun3);
  }

  static void Describe(Schema<Boss11GunMain>& s) {
    s.Base<Component>().Fields(FIELD(animBoss).Required(), FIELD(effectStepGun2), FIELD(effectStepGun3));
    s.Operations(OP(StopShootMainWeapon));
  }

 private:
  // The flag stays set until a clip's event calls Boss11ChangeAnimation::EndAnimation.
  void AnimAttack1() { animBoss->SetBool("attack1", true); }

  // The delays count from this call and not from one another: entries of 0, 0.5 and 0.5 start one
  // gun at once and two together half a second later.
  void FireAfterDelays(const Settings& settings) {
    for (const BulletInfo& entry : settings.bulletInfoData)
      Delay(this, entry.timeDelaySkill, [gun = entry.bulletInfo] { gun->StartShotRoutine(); });
  }

  // The vents light up in turn, and then the guns below each entry's gun fire in turn.
  Routine ShootMainWeaponStep2(Settings settings) {
    for (const Ref<ParticleSystem> effect : effectStepGun2) {
      co_await Seconds(kVentLightInterval);
      ShowEffect(effect);
    }
    // Here the times add up, and timeDelaySkill is a pause after the entry. With three vents, a
    // timeDelayShoot of 0.2 and a timeDelaySkill of 1, guns start at 0.2, 0.4 and 0.6 seconds and
    // the next entry begins at 1.6.
    for (const BulletInfo& entry : settings.bulletInfoData) {
      // The children fire, not the entry's own gun. Each child must have a UbhShotCtrl, as it is
      // used untested.
      for (const Ref<Object> vent : entry.bulletInfo->object->Children()) {
        co_await Seconds(entry.timeDelayShoot);
        vent->GetComponent<UbhShotCtrl>()->StartShotRoutine();
      }
      co_await Seconds(entry.timeDelaySkill);
    }
    HideEffects(effectStepGun2);
  }

  Ref<Animator> animBoss;
  AttachedEffects effectStepGun2;
  Ref<ParticleSystem> effectStepGun3;
};
REGISTER_COMPONENT(Boss11GunMain);

class Boss11Action : public BossAction {
 public:
  // Also stores the phase, which goes into the next call as the one before; RepeatSkill asks at
  // each turn.
  int GetNumberPhase() {
    return phase = PhaseByHitPoints(miniPhase.listPhaseElement, currentHP, maxHP, phase);
  }

  // Each call begins one more rhythm.
  void ShootSkill1(int period) { RepeatSkill("ShootSkill1", period, &Boss11GunMain::ShootMainWeaponStep1); }
  void ShootSkill2(int period) { RepeatSkill("ShootSkill2", period, &Boss11GunMain::ShootMainWeapon2); }
  void ShootSkill3(int period) { RepeatSkill("ShootSkill3", period, &Boss11GunMain::ShootMainWeaponStep3); }
  void ShootSkill4(int period) { RepeatSkill("ShootSkill4", period, &Boss11GunMain::ShootMainWeaponStep4); }

  void Restart() override {
    BossAction::Restart();
    // GetNumberPhase passes the old phase on, so a new life must not begin with the one in which
    // the last ended.
    phase = 0;
  }

  static void Describe(Schema<Boss11Action>& s) {
    s.Base<BossAction>().Fields(FIELD(boss11GunMainWeapon).Required(), FIELD(miniPhase), FIELD(phase));
    s.Check([](Boss11Action& boss) { CheckPhasesByHitPoints(boss.miniPhase.listPhaseElement, boss.phase); });
    s.Operations(OP(ShootSkill1), OP(ShootSkill2), OP(ShootSkill3), OP(ShootSkill4));
  }

 private:
  using Step = void (Boss11GunMain::*)(const ActionPropertiesChange&);

  // The phase is looked up at each turn and not when the order comes, so a rhythm begun in one
  // phase goes on with the guns of the next.
  void RepeatSkill(std::string name, int period, Step step) {
    RepeatAttack(period, [this, name, step] {
      for (const auto& settings :
           miniPhase.listPhaseElement.at(GetNumberPhase()).listActionPropertiesChange) {
        // Entries match by name: two of the same name both fire in this turn, and with none the
        // turn passes without a shot.
        if (settings.actionName == name) std::invoke(step, *boss11GunMainWeapon, settings);
      }
    });
  }

  Ref<Boss11GunMain> boss11GunMainWeapon;
  MiniPhase miniPhase;
  int phase = 0;
};
REGISTER_COMPONENT(Boss11Action);

// Takes the events of the clips of the animator beside it.
class Boss11ChangeAnimation : public Component {
 public:
  static void Describe(Schema<Boss11ChangeAnimation>& s) {
    s.Base<Component>().Operations(OP(EndAnimation), OP(ChangeAnimStep2), OP(ChangeAtkToIdle),
                                   OP(ChangeOutScene), OP(ChangeDashUp));
  }

 private:
  void EndAnimation() { GetComponent<Animator>()->SetBool("attack1", false); }
  // Boss11GunMain sets only attack1; this trigger and those below are left to the clips' own
  // events.
  void ChangeAnimStep2() { GetComponent<Animator>()->SetTrigger("isAttack2"); }
  void ChangeAtkToIdle() { GetComponent<Animator>()->SetTrigger("isIdle"); }
  void ChangeOutScene() { GetComponent<Animator>()->SetTrigger("isOutScene"); }
  void ChangeDashUp() { GetComponent<Animator>()->SetTrigger("isDashUp"); }
};
REGISTER_COMPONENT(Boss11ChangeAnimation);

}  // namespace korvane
