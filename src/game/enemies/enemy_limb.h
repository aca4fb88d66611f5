// A damageable part of a standard enemy. Its hit points are a share of the enemy's, and so grow with the
// world and the difficulty; it is whole again in each life.
#pragma once

#include "game/enemies/damageable_part.h"
#include "game/fight/enemy/enemy_part.h"

namespace korvane {

class EnemyLimb : public DamageablePart, public EnemyPart {
 public:
  EnemyLimb() { ofBoss = false; }

  void ResetData() override;
  void OnEnemyRestarted() override { ResetData(); }
  // The difficulty scales an enemy only as it starts.
  void OnStarted() override { ResetData(); }
  static void Describe(Schema<EnemyLimb>& s);

 private:
  float hpShare = 0.25f;
};

}  // namespace korvane
