// The base of every collision of an enemy, a boss or a part of one: the only place where the player's
// projectiles turn into damage. A subclass says what damage does, and ends TakeDamage by calling this one.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace korvane {

class BaseEnemy;
struct SCClanWarTakeDamage;

class EnemyCollisionBase : public Component {
 public:
  // The hit rule for the player's projectiles.
  virtual void HandleContact(Collider& other);
  // Here only the report to a 2v2 partner, unless the hit came from there.
  virtual void TakeDamage(int damage, bool fromServer);
  // For each frame under a laser.
  virtual void LaserOnOnLaserHitTriggeredEnemy(int laserPower);
  virtual void OnClanWarTakeDamage(const SCClanWarTakeDamage& answer);
  virtual void StartFxEndless(int damage, bool isFreezeAmmo, bool isFlameAmmo, bool isCriticalAmmo) {}
  virtual void Pool_EffectDie() {}

  void Pool_EffectTriggerBullet(Ref<Object> projectile) const;
  void Pool_EffectTriggerBurstShot(Ref<Object> projectile) const;
  // The hit flash.
  void PoolExplosiveSmall(Ref<SpriteRenderer> spr, Color after = kWhite);

  // Overrides of these call them too.
  void OnEnabled() override;
  void OnDisabled() override;
  void OnTriggerEnter(Collider& other) override { HandleContact(other); }
  static void Describe(Schema<EnemyCollisionBase>& s);

  // Those that are enabled.
  static inline std::vector<Ref<EnemyCollisionBase>> enemyCollisionBases;
  Ref<BaseEnemy> baseEnemy;

 protected:
  // In a boss assault, remembers what the boss has left; at 0 or less, that it is beaten.
  static void CacheHpBossAssault(int currentHP);

  // How white a hit makes the sprite, and the least time between two flashes. A boss wants 0.35 and 0.33.
  float flashStrength = 0.7f;
  float flashInterval = 0;
  // Writes a debug line for each of the player's missiles that it swallows, as a shield does, which no
  // hit of the missile shows.
  bool tellsMissiles = false;

 private:
  struct HitRule;

  void Strike(const HitRule& rule, Collider& projectile);
  void Deflect(const HitRule& rule, Collider& projectile);
  void MeetSmallBird(const HitRule& rule, Collider& bird);

  Ref<SpriteRenderer> sprAnim;
  double nextFlashTime = 0;
  bool isTriggerWing2SmallBird = false;
};

// On a collider of an enemy, names the collision that owns it, for weapons that find enemies by layer.
class EnemyCollisionManager : public Component {
 public:
  // Empty unless the collider is on the enemy layer and has such an owner.
  static Ref<EnemyCollisionBase> OwnerOf(const Collider& collider);

  void OnCreated() override;
  static void Describe(Schema<EnemyCollisionManager>& s);

  // Unless it is set, the nearest one on this object or above it.
  Ref<EnemyCollisionBase> enemyCollisionBase;
};

}  // namespace korvane
