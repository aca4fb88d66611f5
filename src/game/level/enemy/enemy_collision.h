// The collision of a standard enemy: how it loses hit points, shares them with a connector, and dies.
#pragma once

#include "game/fight/base_enemy.h"
#include "game/fight/enemy/enemy_collision_base.h"

namespace korvane {

class CheckEnemyInScene;
class EnemyAction2017;

// With the engines' bonus against normal enemies, in whole points.
int DamageToEnemy(int damage);
// With the bonus that the player's engines give against bosses.
int DamageToBoss(int damage);

class EnemyCollision : public EnemyCollisionBase {
 public:
  void HandleContact(Collider& other) override;
  void TakeDamage(int damage, bool fromServer) override;
  void LaserOnOnLaserHitTriggeredEnemy(int laserPower) override;
  void StartFxEndless(int damage, bool isFreezeAmmo, bool isFlameAmmo, bool isCriticalAmmo) override;
  void Pool_EffectDie() override;

  void OnCreated() override;

 protected:
  // How a hit on a linked enemy is divided between it and its connector.
  struct Shares {
    int kept;
    int passedOn;
  };

  virtual Shares ShareOf(int damage) const;
  // Once in a life, at the fatal hit.
  virtual void Perish(EnemyKilledBy cause);

  // What a hit takes off, while the level is playing.
  virtual void LoseHitPoints(int damage);
  // How a hit that it survives shows: a flash and the hit's sound.
  virtual void ShowHit();

  Ref<EnemyAction2017> enemyObj;
  Ref<CheckEnemyInScene> checkEnemyInScene;
};

class HalfSharingCollision : public EnemyCollision {
 protected:
  Shares ShareOf(int damage) const override { return {damage / 2, damage / 2}; }
};

}  // namespace korvane
