// The counter bug raises a shield at intervals, behind which it cannot be hurt. Shots heat the shield from
// blue through yellow to red, and then the bug fires back.
#include "core/sound/sound_manager.h"
#include "engine/animation/animator.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "game/fight/battle.h"
#include "game/fight/bullets/bullet_player_value.h"
#include "game/fight/enemy/detonator.h"
#include "game/fight/enemy/enemy_part.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/level/enemy/enemy_collision.h"
#include "kit/delay.h"

namespace korvane {
namespace {

// From the hottest down, with the trigger for any heat above it. A heat on an edge names no band, so the
// shield keeps the colour that it shows.
constexpr std::pair<float, std::string_view> kHeatBands[] = {
    {100, "isShoot"}, {70, "isRed"}, {40, "isYellow"}};
constexpr float kCoolestEdge = 40;
constexpr float kCoolingInterval = 1;
constexpr float kLeastHeatToCool = 2;
// clang-format off
constexpr std::string_view kHeatingTags[] = {
    "PlayerBullet", "PlayerBulletBurstShot", "PlayerBulletWindSlash", "PlayerMissile", "PlayerBulletStarbomb",
    "Wing2SmallBird"};
// clang-format on

std::string_view TriggerFor(float heat) {
  for (const auto& [threshold, trigger] : kHeatBands) {
    if (heat > threshold) return trigger;
    if (heat == threshold) return {};
  }
  return heat < kCoolestEdge ? "isBlue" : "";
}

}  // namespace

class ShieldCollision;

class CounterBugShieldControl : public EnemyCollision {
 public:
  CounterBugShieldControl() { tellsMissiles = true; }

  void ActiveShieldLoop();
  void Shoot();
  void LowerShield();

  void TakeDamage(int damage, bool fromServer) override {
    if (!isShield) EnemyCollision::TakeDamage(damage, fromServer);
  }
  void OnDisabled() override;
  static void Describe(Schema<CounterBugShieldControl>& s);

 private:
  void RaiseShield();

  float timeActiveShield = 3;
  float timeShieldLoop = 6;
  Ref<ShieldCollision> shield;
  Ref<Animator> animEnemy;
  // Its clip for "isDeActive" ends by calling DeActiveShield.
  Ref<Animator> animShield;
  std::vector<Ref<UbhShotCtrl>> listGun;

  bool isShield = false;
  bool isLoopActiveShiled = false;
};

class ShieldCollision : public Component, public EnemyPart {
 public:
  // The shield's clips call these three.
  void ShieldShoot() { enemyObj->Shoot(); }
  void ChangeAnimBlue() { SetCount(0); }
  void DeActiveShield() { enemyObj->LowerShield(); }

  // The heat outlasts a lowering of the shield, but not a life.
  void OnEnemyRestarted() override {
    count = 0;
    isShoot = false;
    time = kCoolingInterval;
    shown = TriggerFor(count);
  }
  void OnEnabled() override { anim->SetTrigger(shown); }
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  static void Describe(Schema<ShieldCollision>& s);

 private:
  void SetCount(float heat);

  Ref<CounterBugShieldControl> enemyObj;
  Ref<Animator> anim;
  Ref<ParticleSystem> effect;
  // The heat that a hit adds, and that a quiet second takes away.
  float hitIndex = 1.5f;
  float index = 10;

  float count = 0;
  // Touched lately: the running second ends, and a whole one more, before the heat drops.
  bool isShoot = false;
  float time = kCoolingInterval;
  std::string_view shown = TriggerFor(0);
};

void CounterBugShieldControl::ActiveShieldLoop() {
  if (std::exchange(isLoopActiveShiled, true)) return;
  DoActionEveryTime(this, timeShieldLoop, [this] { RaiseShield(); }, {.doOnStart = true});
}

void CounterBugShieldControl::Shoot() {
  for (const Ref<UbhShotCtrl>& gun : listGun)
    gun->StartShotRoutine();
}

void CounterBugShieldControl::LowerShield() {
  isShield = false;
  shield->object->SetActive(false);
  animEnemy->SetTrigger("isIdle");
}

void CounterBugShieldControl::OnDisabled() {
  EnemyCollision::OnDisabled();
  isShield = isLoopActiveShiled = false;
  shield->object->SetActive(false);
}

void CounterBugShieldControl::RaiseShield() {
  isShield = true;
  shield->object->SetActive(true);
  animEnemy->SetTrigger("isShield");
  Delay(this, timeActiveShield, [this] { animShield->SetTrigger("isDeActive"); });
}

void CounterBugShieldControl::Describe(Schema<CounterBugShieldControl>& s) {
  s.Base<EnemyCollision>().Fields(FIELD(timeActiveShield), FIELD(timeShieldLoop), FIELD(shield).Required(),
                                  FIELD(animEnemy).Required(), FIELD(animShield).Required(), FIELD(listGun));
  s.Operations(OP(ActiveShieldLoop));
}

void ShieldCollision::OnFrame() {
  if (!isShoot && count < kLeastHeatToCool) return;
  time -= Time::Delta();
  if (time >= 0) return;
  time = kCoolingInterval;
  if (std::exchange(isShoot, false)) return;
  // A whole step, even below nought: a shield that cooled so far needs more hits to warm again.
  SetCount(count - index);
}

void ShieldCollision::OnTriggerEnter(Collider& other) {
  if (!IsLevelPlaying()) return;
  // Whatever touches it puts the cooling off; the running second is not begun again.
  isShoot = true;
  const bool heats = std::ranges::count(kHeatingTags, other.Tag()) > 0;
  if (!heats && !other.HasTag("PlayerBulletHoming")) return;
  HitValue::Pool_EffectTriggerBullet(other.object);
  SoundManager::SoundBullet_Enemy();
  if (const Ref<Detonator> bomb = other.GetComponent<Detonator>()) bomb->Detonate();
  if (const Ref<HitValue> shot = other.GetComponent<HitValue>()) shot->Despawn();
  if (!heats) return;
  if (effect) effect->Play();
  SetCount(count + hitIndex);
}

void ShieldCollision::SetCount(float heat) {
  count = heat;
  const std::string_view trigger = TriggerFor(heat);
  // A trigger for every hit would start the counter-attack's clip over and over.
  if (trigger.empty() || trigger == shown) return;
  shown = trigger;
  anim->SetTrigger(shown);
}

void ShieldCollision::Describe(Schema<ShieldCollision>& s) {
  s.Base<Component>().Fields(FIELD(enemyObj).Required(), FIELD(anim).Required(), FIELD(effect),
                             FIELD(hitIndex), FIELD(index), FIELD(count));
  s.Operations(OP(ShieldShoot), OP(ChangeAnimBlue), OP(DeActiveShield));
}

REGISTER_COMPONENT(CounterBugShieldControl);
REGISTER_COMPONENT(ShieldCollision);

}  // namespace korvane
