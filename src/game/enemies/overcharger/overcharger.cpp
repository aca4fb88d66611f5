// The overcharger travels behind a shield, which it must drop to charge its laser. Enough hits during the
// charge burst its three markers and stun it.
#include "core/sound/sound_manager.h"
#include "core/util/helper_hask.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "game/enemies/attached_effects.h"
#include "game/enemies/hunter.h"
#include "game/enemies/lasers/enemy_beam.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/level/enemy/enemy_collision.h"

namespace korvane {
namespace {

constexpr float kChargeSeconds = 4.25f;
// The last part of the charge, in which the beam's line shows.
constexpr float kWarningSeconds = 1;
constexpr float kStunDelay = 0.25f;
constexpr float kAimSpeed = 1.2f;

// The part's active flag remembers that it has burst. CountHit can therefore call this again on
// each later hit without playing the effect twice.
void BurstIfShown(Object& part) {
  if (!part.IsActiveSelf()) return;
  part.SetActive(false);
  EffectList::Play(&EffectList::enemyDie, part.Position());
}

}  // namespace

// The active flag of the charge effect doubles as the state of the attack. Firing hides the effect
// and a stun bursts it, and the attack routine looks at it after its waits, so a stun cancels the
// shot without stopping the routine.
class EnemyOverChangeController : public Hunter {
 public:
  void StartOverChangeShootLoop(float timeLoop) { StartRoutine(OverChangeShoot(timeLoop)); }

  // With damageIsStun at 100, effect_L bursts on hit 34, when 66 is first below 66.7, effect_R on
  // hit 67 and effect_B on hit 100. Hits during the burn do not count.
  void CountHit() {
    if (gunLaser->IsBurning()) return;
    --damageLimit;
    if (damageLimit <= damageIsStun * 2 / 3) BurstIfShown(*effect_L);
    if (damageLimit <= damageIsStun / 3) BurstIfShown(*effect_R);
    // Once effect_B is gone, further hits end here, so one charge cannot set off a second stun.
    if (damageLimit > 0 || !effect_B->IsActiveSelf()) return;
    BurstIfShown(*effect_B);
    // The shot may begin within this delay. The charge is then over, and the stun is dropped.
    Delay(this, kStunDelay, [this] {
      if (IsCharging()) StartRoutine(Stun());
    });
  }

  // A stun cut short by switching off would leave isStun set, and the loop would then never charge
  // again.
  void OnEnabled() override {
    isStun = false;
    HideEffect(effect);
    RaiseShield();
  }

  void OnFrame() override {
    if (gunLaser->IsBurning()) {
      HelperHask::LookAtToPosition(Prey(), avatarEnemy, kAimSpeed);
    } else {
      // Each shot thus starts from the unturned pose and swings towards the ship only while it
      // burns.
      avatarEnemy->SetRotation(kNoRotation);
    }
  }

  static void Describe(Schema<EnemyOverChangeController>& s) {
    s.Base<EnemyAbility>().Fields(
        FIELD(shield).Required(), FIELD(gunLaser).Required(), FIELD(avatarEnemy).Required(),
        FIELD(effect).Required(), FIELD(timeShowLaser), FIELD(timeStun), FIELD(damageIsStun),
        FIELD(effect_B).Required(), FIELD(effect_R).Required(), FIELD(effect_L).Required());
    s.Operations(OP(StartOverChangeShootLoop));
  }

 private:
  Routine OverChangeShoot(float timeLoop) {
    while (true) {
      if (enemy->enemyInScreen && !isStun) {
        co_await Charge();
        // Charge runs its full time even when a stun falls into it, so the state must be checked
        // again before firing. After that timeLoop is waited out in full, counted from the end of
        // the attack and not from its start.
        if (IsCharging()) co_await Fire();
      }
      co_await Seconds(timeLoop);
    }
  }

  Routine Charge() {
    PausePath();
    ShowShield(false);
    ShowEffect(effect);
    SetTrigger("isAttack1");
    // The line appears after 4.25 - 1 = 3.25 seconds, and only if no stun has come in the
    // meantime.
    co_await Seconds(kChargeSeconds - kWarningSeconds);
    if (IsCharging()) gunLaser->Charge();
    co_await Seconds(kWarningSeconds);
  }

  Routine Fire() {
    HideEffect(effect);
    gunLaser->Burn();
    co_await Seconds(timeShowLaser);
    gunLaser->Extinguish();
    SetTrigger("isAttack3");
    RaiseShield();
    ResumePath();
  }

  Routine Stun() {
    isStun = true;
    // This ends the charging state, so it must come before the wait below, during which the attack
    // routine makes its check.
    BurstIfShown(*effect->object);
    gunLaser->Extinguish();
    SetTrigger("isStun");
    co_await Seconds(timeStun);
    isStun = false;
    SetTrigger("isIdle");
    RaiseShield();
    ResumePath();
  }

  // Its counter is full again, too.
  void RaiseShield() {
    // Raising the shield also resets the count, so hits from one charge do not carry over to the
    // next.
    ShowShield(true);
    damageLimit = damageIsStun;
    for (const Ref<Object>& marker : {effect_B, effect_R, effect_L})
      marker->SetActive(true);
  }

  void ShowShield(bool shown) {
    shield->SetActive(shown);
    // The collider is on only while the shield is down.
    GetComponent<CircleCollider>()->SetEnabled(!shown);
  }

  bool IsCharging() const { return effect->object->IsActiveSelf(); }

  Ref<Object> shield;
  Ref<EnemyBeam> gunLaser;
  // What turns towards the ship, with the laser on it.
  Ref<Object> avatarEnemy;
  // Of the charge.
  Ref<ParticleSystem> effect;
  float timeShowLaser = 1;
  float timeStun = 3;
  // In hits.
  float damageIsStun = 100;
  // The markers, of which the last bursts first.
  Ref<Object> effect_B;
  Ref<Object> effect_R;
  Ref<Object> effect_L;

  float damageLimit = 0;
  bool isStun = false;
};
REGISTER_COMPONENT(EnemyOverChangeController);

class EnemyOverChangeCollision : public EnemyCollision {
 public:
  void TakeDamage(int damage, bool fromServer) override {
    // Each call counts as one hit, however great the damage is.
    GetComponent<EnemyOverChangeController>()->CountHit();
    EnemyCollision::TakeDamage(damage, fromServer);
  }

 private:
  Shares ShareOf(int damage) const override { return {damage, 0}; }
  // The fallen shield is what shows that it can be hurt.
  void ShowHit() override { SoundManager::SoundBullet_Enemy(); }
};
REGISTER_COMPONENT(EnemyOverChangeCollision);

}  // namespace korvane
