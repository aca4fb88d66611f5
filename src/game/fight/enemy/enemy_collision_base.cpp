/*
 * Turns contacts with the player's projectiles into effects, damage and the projectile's own end.
 * HandleContact finds a rule by tag and passes it to Strike, which deals damage, to Deflect, which
 * deals none, or to MeetSmallBird, which chooses between them by time. Strike calls the virtual
 * TakeDamage, where subclasses apply the loss, and Seal then carries out the fate the rule names.
 * Enabled collisions are also kept in a shared list, which OnEnabled and OnDisabled maintain.
 */
#include "game/fight/enemy/enemy_collision_base.h"

#include "core/save/hask_cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/pool/pool.h"
#include "engine/render/sprite_renderer.h"
#include "game/fight/base_enemy.h"
#include "game/fight/battle.h"
#include "game/fight/bullets/bullet_player_value.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/enemy/detonator.h"
#include "game/fight/wings/bullet_wing5_player.h"
#include "kit/delay.h"
#include "online/coop/connect_manager.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr float kTintSeconds = 0.05f;
constexpr float kSmallBirdInterval = 0.5f;

constexpr Template EffectList::* kSpark = &EffectList::enemyTriggerBullet;
constexpr Template EffectList::* kBurst = &EffectList::enemyTriggerBulletBurstShot;

// What becomes of a projectile.
enum Fate { kFliesOn = 0, kDetonates = 1, kDespawns = 2 };

void ShowHit(Template EffectList::* effect, Ref<Object> projectile) {
  if (effect && projectile && projectile->IsActiveInScene()) EffectList::Play(effect, projectile->Position());
}

// The fates are bits, so 3 does both: it detonates first, while the projectile has not yet been
// despawned. A projectile lacking the component for a fate skips that part.
void Seal(int fate, Object& projectile) {
  const Ref<Detonator> detonator = fate & kDetonates ? projectile.GetComponent<Detonator>() : nullptr;
  if (detonator) detonator->Detonate();
  const Ref<HitValue> value = fate & kDespawns ? projectile.GetComponent<HitValue>() : nullptr;
  if (value) value->Despawn();
}

}  // namespace

// One projectile tag with its effect and two fates, one for meeting an enemy and one for a hazard;
// a homing bullet despawns on an enemy but flies on past a hazard.
struct EnemyCollisionBase::HitRule {
  std::string_view tag;
  Template EffectList::* effect;
  int onEnemy;
  int onHazard;
};

RUN_WIDE(EnemyCollisionBase::enemyCollisionBases);

void EnemyCollisionBase::HandleContact(Collider& other) {
  static constexpr HitRule kRules[] = {
      {"PlayerBullet", kSpark, kDespawns, kDespawns},
      {"PlayerBulletHoming", kSpark, kDespawns, kFliesOn},
      {"PlayerBulletBurstShot", kBurst, kDespawns, kDespawns},
      {"PlayerBulletStarbomb", nullptr, kDetonates, kDetonates},
      {"PlayerBulletWindSlash", kSpark, kFliesOn, kFliesOn},
      {"PlayerBulletUndestroy", kSpark, kFliesOn, kFliesOn},
      {"PlayerBullet_AtomicBlaster", kSpark, kDetonates | kDespawns, kFliesOn},
      {"BulletItem", kSpark, kDespawns, kFliesOn},
      {"BulletItemUndestroy", kSpark, kFliesOn, kFliesOn},
      {"Wing2SmallBird", kSpark, kFliesOn, kFliesOn},
  };
  // In 2v2 the partner flies on after this player's game has ended.
  if (!IsLevelPlaying() && !IsMode(Mode::PVP2vs2)) return;
  // Missiles have no entry in the table: they are despawned here without damage or spark.
  if (other.HasTag("PlayerMissile")) {
    if (tellsMissiles) Log::Debug("enemy Trigger Player");
    return Pool::Named("BulletPlayerPool").Despawn(other.object);
  }

  const HitRule* rule = std::ranges::find(kRules, other.Tag(), &HitRule::tag);
  if (rule == std::end(kRules)) return;
  // Tested before the small bird and Strike, so nothing from the table damages a hazard.
  if (object->tag == Tags::kHazard) return Deflect(*rule, other);
  if (other.HasTag("Wing2SmallBird")) return MeetSmallBird(*rule, other);
  Strike(*rule, other);
}

void EnemyCollisionBase::TakeDamage(int damage, bool fromServer) {
  if (!IsMode(Mode::PVP2vs2) || !baseEnemy || fromServer) return;
  ConnectManager::SendData(ConnectManager::Packet::EnemyHp, {}, baseEnemy->uid, baseEnemy->currentHP, damage);
}

void EnemyCollisionBase::LaserOnOnLaserHitTriggeredEnemy(int laserPower) {
  Log::Debug("base laserPower:{}_nameObj:{}", laserPower, object->name);
}

void EnemyCollisionBase::OnClanWarTakeDamage(const SCClanWarTakeDamage&) {
  Log::Debug("OnClanWarTakeDamage");
}

void EnemyCollisionBase::Pool_EffectTriggerBullet(Ref<Object> projectile) const {
  ShowHit(kSpark, projectile);
}

void EnemyCollisionBase::Pool_EffectTriggerBurstShot(Ref<Object> projectile) const {
  ShowHit(kBurst, projectile);
}

void EnemyCollisionBase::PoolExplosiveSmall(Ref<SpriteRenderer> spr, Color after) {
  // With an interval of 0.33, a flash at 10.0 shuts out hits until 10.33; with the default 0 no
  // hit has to wait. A skipped flash leaves the running one as it is.
  if (!spr || Time::Now() < nextFlashTime) return;
  nextFlashTime = Time::Now() + flashInterval;
  spr->Flash(flashStrength);

  const Ref<EffectList> effects = EffectList::Instance();
  if (!effects) return;
  sprAnim = spr;
  spr->color = effects->colorEffect;
  // The colour to return to was fixed at the hit, which is why a burning enemy passes its
  // RestingColor. The sprite may be gone by then, hence the test.
  Delay(this, kTintSeconds, [spr, after] {
    if (spr) spr->color = after;
  });
}

void EnemyCollisionBase::OnEnabled() {
  enemyCollisionBases.emplace_back(this);
  if (!baseEnemy) baseEnemy = GetComponent<BaseEnemy>();
  if (!IsMode(Mode::ClanWarBoss)) return;
  Online().clanWar.tookDamage.Add(this,
                                  [this](const SCClanWarTakeDamage& answer) { OnClanWarTakeDamage(answer); });
}

void EnemyCollisionBase::OnDisabled() {
  std::erase(enemyCollisionBases, this);
  // Cleared so that a small bird can hurt this enemy at once when it is enabled again.
  isTriggerWing2SmallBird = false;
  if (sprAnim) sprAnim->color = kWhite;
  // Runs in all modes, although OnEnabled adds the handler in ClanWarBoss only.
  Online().clanWar.tookDamage.Remove(this);
}

void EnemyCollisionBase::CacheHpBossAssault(int currentHP) {
  if (!IsMode(Mode::BossAssault)) return;
  HaskCacheGame::currentHPBossAssaultCache = std::max(currentHP, 0);
  if (currentHP <= 0) HaskCacheGame::SetCurrentHPBossAssault(0);
}

// Without a HitValue the projectile has no power to deal, so it gets no effect and no fate either.
void EnemyCollisionBase::Strike(const HitRule& rule, Collider& projectile) {
  const Ref<HitValue> value = projectile.GetComponent<HitValue>();
  if (!value) return;
  ShowHit(rule.effect, projectile.object);
  // Freeze, flame and critical effects need both the plain bullet tag and a BulletPlayerValue;
  // other projectiles only deal their power.
  if (const auto ammo = value.As<BulletPlayerValue>(); ammo && projectile.HasTag("PlayerBullet")) {
    StartFxEndless(ammo->power, ammo->isFreezeAmmo, ammo->isFlameAmmo, ammo->isCriticalAmmo);
  }
  if (const auto chime = projectile.GetComponent<BulletWing5Player>()) chime->Slow(*object);
  // Damage comes before Seal, while the projectile still holds its value and has not been
  // despawned.
  TakeDamage(value->power, false);
  Seal(rule.onEnemy, *projectile.object);
}

void EnemyCollisionBase::Deflect(const HitRule& rule, Collider& projectile) {
  ShowHit(rule.effect, projectile.object);
  SoundManager::SoundBullet_Enemy();
  Seal(rule.onHazard, *projectile.object);
}

// Within half a second of a bird's hit, further contacts only spark and sound, so a bird that
// keeps touching the enemy hurts it at most about twice a second.
void EnemyCollisionBase::MeetSmallBird(const HitRule& rule, Collider& bird) {
  if (isTriggerWing2SmallBird) return Deflect(rule, bird);
  // Before the damage, so that a death clears it.
  isTriggerWing2SmallBird = true;
  Delay(this, kSmallBirdInterval, [this] { isTriggerWing2SmallBird = false; });
  Strike(rule, bird);
}

void EnemyCollisionBase::Describe(Schema<EnemyCollisionBase>& s) {
  s.Base<Component>().Fields(FIELD(baseEnemy), FIELD(flashStrength), FIELD(flashInterval));
}

Ref<EnemyCollisionBase> EnemyCollisionManager::OwnerOf(const Collider& collider) {
  if (collider.object->layer != EnemyLayer()) return {};
  const Ref<EnemyCollisionManager> manager = collider.GetComponent<EnemyCollisionManager>();
  return manager ? manager->enemyCollisionBase : nullptr;
}

// A collision set in content is kept; the search upwards only fills an empty field.
void EnemyCollisionManager::OnCreated() {
  if (!enemyCollisionBase) enemyCollisionBase = object->GetComponentInParent<EnemyCollisionBase>();
}

void EnemyCollisionManager::Describe(Schema<EnemyCollisionManager>& s) {
  s.Base<Component>().Fields(FIELD(enemyCollisionBase));
}
REGISTER_COMPONENT(EnemyCollisionManager);

}  // namespace korvane
