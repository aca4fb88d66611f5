// The ball of energy that grows on its bearer. When the bearer is killed it is let go, and sinks down the
// screen; a bearer that gets away takes it along.
#include "engine/base/log.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/pool/pool.h"
#include "engine/tween/tween_components.h"
#include "game/enemies/enemy_ability.h"
#include "game/fight/battle.h"
#include "game/fight/effects/effect_list.h"
#include "kit/const.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kKindlingSeconds = 0.1f;

Pool& Balls() {
  return Pool::Named(Const::explosiveName);
}

}  // namespace

class Enemy305NhangnangluongFX : public Component {
 public:
  void SetupWhenEnemyDie();

  void OnEnabled() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  static void Describe(Schema<Enemy305NhangnangluongFX>& s);

 private:
  Ref<ScaleTween> tweenScaleIns;
  float speedFxMoveDown = 1.5f;
  bool startMoveDown = false;
};

class EnemyAction_305Nhangnangluong : public EnemyAbility {
 public:
  void OnEnabled() override {
    EnemyAbility::OnEnabled();
    Delay(this, kKindlingSeconds, [this] { Pool_FxBonangluong(); });
  }
  void OnEnemyKilled() override;
  void OnDespawned() override { Balls().Despawn(std::exchange(ball, {})); }

 private:
  void Pool_FxBonangluong();

  Ref<Object> ball;
};

void Enemy305NhangnangluongFX::SetupWhenEnemyDie() {
  object->SetParent(Const::ExplosionPoolTransform());
  tweenScaleIns->SetEnabled(false);
  startMoveDown = true;
}

void Enemy305NhangnangluongFX::OnEnabled() {
  startMoveDown = false;
  tweenScaleIns->Restart();
}

void Enemy305NhangnangluongFX::OnFrame() {
  if (startMoveDown) object->Move(-object->Up() * speedFxMoveDown * Time::Delta());
}

void Enemy305NhangnangluongFX::OnTriggerEnter(Collider& other) {
  if (startMoveDown && other.HasTag(Tags::kDeadZone)) Balls().Despawn(object);
}

void Enemy305NhangnangluongFX::Describe(Schema<Enemy305NhangnangluongFX>& s) {
  s.Base<Component>().Fields(FIELD(tweenScaleIns).Required(), FIELD(speedFxMoveDown));
}

void EnemyAction_305Nhangnangluong::OnEnemyKilled() {
  if (ball) std::exchange(ball, {})->GetComponent<Enemy305NhangnangluongFX>()->SetupWhenEnemyDie();
}

void EnemyAction_305Nhangnangluong::Pool_FxBonangluong() {
  const Ref<EffectList> effects = EffectList::Instance();
  if (!effects) return;
  Log::Debug("sinh ra bo nang luong");
  // Adopted only once it is enabled, or its sprite would count as the bearer's for good.
  ball = Balls().Spawn(effects->fxEnemy305Nhangnangluong, object->Position());
  ball->SetParent(object);
}

REGISTER_COMPONENT(Enemy305NhangnangluongFX);
REGISTER_COMPONENT(EnemyAction_305Nhangnangluong);

}  // namespace korvane
