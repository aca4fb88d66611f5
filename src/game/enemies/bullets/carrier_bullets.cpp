// Bullets that do their harm later: one that splits, one that stops and sprays, and one that erupts.
#include "engine/animation/frame_animation.h"
#include "engine/base/random.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "engine/shot/bullet.h"
#include "engine/tween/tween_components.h"
#include "game/enemies/attached_effects.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kSplitSeconds = 0.66f;
constexpr float kSpinUpSeconds = 1.6f;
constexpr float kSpentSeconds = 0.1f;
constexpr float kEruptionSeconds = 1;

}  // namespace

// Bursts into one of its guns' patterns. It is gone in the same step, so only the first line comes out.
class Bullet_EnemyW10_SplitshotAlien : public Component {
 public:
  void OnEnabled() override {
    Delay(this, kSplitSeconds, [this] {
      Random::Pick(gunCtrlListUse)->StartShotRoutine();
      Bullet::ReleaseOn(object);
    });
  }

  static void Describe(Schema<Bullet_EnemyW10_SplitshotAlien>& s) {
    s.Base<Component>().Fields(FIELD(gunCtrlListUse).Required());
  }

 private:
  std::vector<Ref<UbhShotCtrl>> gunCtrlListUse;
};
REGISTER_COMPONENT(Bullet_EnemyW10_SplitshotAlien);

// The idle picture of the enemy that fires it.
class SplitShotAlien : public FrameAnimation {};
REGISTER_COMPONENT(SplitShotAlien);

// Stops, spins up and fires a group of guns, never the same one twice running. Content ends it with step 3.
class BulletEnemy_307BolantoaController : public Component {
 public:
  void ShootMainWeaponStep3() {
    StopShootMainWeapon();
    Delay(this, kSpentSeconds, [this] { Bullet::ReleaseOn(object); });
  }

  void StopShootMainWeapon() {
    for (const Ref<UbhShotCtrl>& gun : listGunCtrlUse)
      gun->StopShotRoutine();
  }

  void OnEnabled() override { StartRoutine(StopAndFire()); }
  void OnDisabled() override { tweenBulletRotation->SetEnabled(false); }

  static void Describe(Schema<BulletEnemy_307BolantoaController>& s) {
    s.Base<Component>().Fields(FIELD(tweenBulletRotation).Required(), FIELD(listTypeGun));
    s.Operations(OP(ShootMainWeaponStep3), OP(StopShootMainWeapon));
  }

 private:
  Routine StopAndFire() {
    co_await Seconds(Random::Range(0.2f, 0.4f));
    GetComponent<Bullet>()->Halt();
    tweenBulletRotation->Restart();
    GetTypeGunToShoot();
    co_await Seconds(kSpinUpSeconds);
    for (const Ref<UbhShotCtrl>& gun : listGunCtrlUse)
      gun->StartShotRoutine();
  }

  void GetTypeGunToShoot() {
    const int groups = std::ssize(listTypeGun);
    if (groups == 0) return;
    valueChoose = (valueChoose + Random::Range(1, groups)) % groups;
    listGunCtrlUse = listTypeGun[valueChoose]->GetComponentsInChildren<UbhShotCtrl>();
  }

  Ref<RotationTween> tweenBulletRotation;
  // A group is the guns on and below one of these.
  std::vector<Ref<Object>> listTypeGun;

  std::vector<Ref<UbhShotCtrl>> listGunCtrlUse;
  int valueChoose = 0;
};
REGISTER_COMPONENT(BulletEnemy_307BolantoaController);

// Warns, then hurts for a second.
class BulletInOverrideController : public Component {
 public:
  void OnEnabled() override { StartRoutine(Erupt()); }

  static void Describe(Schema<BulletInOverrideController>& s) {
    s.Base<Component>().Fields(FIELD(timeNextStep), FIELD(effect), FIELD(child).Required());
  }

 private:
  Routine Erupt() {
    child->object->SetActive(false);
    ShowEffect(effect);
    co_await Seconds(timeNextStep);
    child->object->SetActive(true);
    co_await Seconds(kEruptionSeconds);
    Bullet::ReleaseOn(object);
  }

  float timeNextStep = 0.75f;
  Ref<ParticleSystem> effect;
  // Its object is shown only while it hurts.
  Ref<CircleCollider> child;
};
REGISTER_COMPONENT(BulletInOverrideController);

}  // namespace korvane
