/*
 * Stamps a pooled projectile with its damage for each shot and settles what its contacts do.
 * SetValueStart has to run before the flight, because a bullet from the pool still holds the
 * power, shooter and ammo flags of its last one. Entering an obstacle gives the projectile back.
 * Staying in an enemy hurts it through TakeDamage: at intervals for a plain bullet, and on every
 * qualifying contact call for the kind that also erases bullets, which takes its damage from the
 * BulletPlayerValue beside it.
 */
#include "game/fight/bullets/bullet_player_value.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/render/sprite_renderer.h"
#include "engine/shot/bullet.h"
#include "game/fight/battle.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/enemy/check_enemy_in_scene.h"
#include "game/fight/enemy/detonator.h"
#include "game/fight/enemy/enemy_collision_base.h"
#include "game/fight/main_scene.h"
#include "game/fight/ships/hostile_contacts.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kSecondsBetweenLastingHits = 0.5f;
constexpr float kHarmlessAlpha = 0.5f;

bool IsObstacle(const Collider& other) {
  return other.HasTag("Boss4SpiderSilk") || other.HasTag("BulletBoss7_Stone") || other.HasTag("Boss10VeTinh");
}

// A drawn effect names itself in the log, so that a report of a fight tells which bullets carried one.
bool Draws(bool isOn, float percent, std::string_view effect) {
  // The draw must fall below percent, so 0 never succeeds. An effect that is off uses up no random
  // number.
  if (!isOn || Random::Range(0, 100) >= percent) return false;
  Log::Error("{}", effect);
  return true;
}

}  // namespace

void HitValue::Despawn() {
  Bullet::ReleaseOn(object);
}

// The callers here deal the damage first, so a target that the blow has switched off gets no hit
// effect.
void HitValue::Pool_EffectTriggerBullet(Ref<Object> at) {
  if (at->IsActiveInScene()) EffectList::Play(&EffectList::enemyTriggerBullet, at->Position());
}

void HitValue::Describe(Schema<HitValue>& s) {
  s.Base<Component>().Fields(FIELD(power)).Operations(OP(Despawn));
}

void BulletPlayerValue::SetValueStart(std::string_view spriteBullet, int powerBullet,
                                      Ref<PlayerInit> playerInitScript, TypeGunPlayerShotBulletHell gun) {
  power = powerBullet;
  playerInitIns = playerInitScript;
  gunKind = gun;
  // The order matters: the draw reads the gunKind stored above, and the fade reads the new power.
  DrawAmmoEffects();
  if (IsMode(Mode::PVP2vs2)) FadeIfHarmless();
  if (spriteBulletIns && !spriteBullet.empty()) spriteBulletIns->SetSprite(spriteBullet);
}

void BulletPlayerValue::DrawAmmoEffects() {
  // Cleared before the early return, so that a bullet reused by another gun or in another mode
  // does not keep the effects drawn for its last shot.
  isFreezeAmmo = isFlameAmmo = isCriticalAmmo = false;
  if (gunKind != TypeGunPlayerShotBulletHell::AircraftMainPower || !IsMode(Mode::EndLess)) return;
  const MainScene& scene = *MainScene::Instance();
  isFreezeAmmo = Draws(scene.isFreezeAmmo, scene.percentFreezeAmmo, "Freeze");
  isFlameAmmo = Draws(scene.isFlameAmmo, scene.percentFlameAmmo, "Flame");
  isCriticalAmmo = Draws(scene.isCriticalAmmo, scene.percentCriticalAmmo, "Critical");
}

// The partner's bullets carry no power, and come from the same pool as the player's own.
void BulletPlayerValue::FadeIfHarmless() {
  const bool isHarmless = power == 0;
  // The alpha is multiplied, so it may change only when the state does. Shots with power 0, 0 and
  // 10 take an alpha of 1 to 0.5, leave it there, and bring it back to 1; without this check the
  // second would make it 0.25. Inactive children are included so that all the parts stay in step.
  if (std::exchange(isFaded, isHarmless) == isHarmless) return;
  for (const Ref<Renderer>& renderer : object->GetComponentsInChildren<Renderer>(Inactive::Include)) {
    renderer->color.a *= isHarmless ? kHarmlessAlpha : 1 / kHarmlessAlpha;
  }
}

void BulletPlayerValue::OnTriggerEnter(Collider& other) {
  if (!IsObstacle(other) || object->tag == "PlayerBulletUndestroy") return;
  // The shell goes off before Despawn gives it back to the pool. It takes both the component and
  // the tag; other projectiles just vanish.
  if (const Ref<Detonator> shell = GetComponent<Detonator>();
      shell && object->tag == "PlayerBullet_AtomicBlaster")
    shell->Detonate();
  Despawn();
}

void BulletPlayerValue::OnTriggerStay(Collider& other) {
  const Ref<EnemyCollisionBase> enemy = EnemyCollisionManager::OwnerOf(other);
  if (!enemy) return;
  // The flag belongs to the bullet and not to the enemy, so two enemies overlapped at once share
  // one hit per half second. With power 10, a stay of 1.2 seconds hits at about 0, 0.5 and 1
  // second, for 30 in all. The effect below plays on every call, also between hits.
  if (!std::exchange(isDamage, true)) {
    enemy->TakeDamage(power, false);
    Delay(this, kSecondsBetweenLastingHits, [this] { isDamage = false; });
  }
  Pool_EffectTriggerBullet(other.object);
}

void BulletPlayerValue::Describe(Schema<BulletPlayerValue>& s) {
  s.Base<HitValue>().Fields(FIELD(spriteBulletIns));
}
REGISTER_COMPONENT(BulletPlayerValue);

void BulletItemValue::SetValueStart(int powerBullet) {
  // In a 2v2 match item weapons deal nothing, whatever power the caller passes.
  power = IsMode(Mode::PVP2vs2) ? 0 : powerBullet;
}

void BulletItemValue::OnTriggerEnter(Collider& other) {
  if (IsObstacle(other) || other.HasTag("Hazzard")) Despawn();
}
REGISTER_COMPONENT(BulletItemValue);

void BulletPlayerDestroyBulletEnemy::OnTriggerEnter(Collider& other) {
  EraseIfBullet(other);
}

void BulletPlayerDestroyBulletEnemy::OnTriggerStay(Collider& other) {
  const Ref<EnemyCollisionBase> enemy = EnemyCollisionManager::OwnerOf(other);
  const Ref<CheckEnemyInScene> presence = other.GetComponent<CheckEnemyInScene>();
  // The presence is looked up on the touched collider's own object; a collider without one is
  // never hurt from here, even if it has an owner.
  if (!enemy || !presence || !presence->enemyInScreen) return;
  // Requires a BulletPlayerValue on the same object. No pause between hits is kept here, so power
  // counts per call.
  enemy->TakeDamage(GetComponent<BulletPlayerValue>()->power, false);
  HitValue::Pool_EffectTriggerBullet(other.object);
}
REGISTER_COMPONENT(BulletPlayerDestroyBulletEnemy);

}  // namespace korvane
