// The collision of a standard enemy: how it loses hit points, shares them with a connector, and dies.
#pragma once

#include "game/level/enemy/enemy_collision_base.h"

namespace korvane {

class CheckEnemyInScene;
class EnemyAction2017;

class EnemyCollision : public EnemyCollisionBase {
 public:
  void HandleContact(Collider& other) override;
  void TakeDamage(int damage, bool fromServer) override;
  void LaserOnOnLaserHitTriggeredEnemy(int laserPower) override;
  void StartFxEndless(int damage, bool isFreezeAmmo, bool isFlameAmmo, bool isCriticalAmmo) override;
  void Pool_EffectDie() override;

  void OnCreated() override;

 protected:
  Ref<EnemyAction2017> enemyObj;
  Ref<CheckEnemyInScene> checkEnemyInScene;

 private:
  void LoseHitPoints(int damage);
};

}  // namespace korvane
