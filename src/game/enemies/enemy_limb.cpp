/*
 * Derives a limb's hit points from its owner's current maximum at each reset, before mending it.
 */
#include "game/enemies/enemy_limb.h"

#include "engine/content/schema.h"
#include "game/fight/base_enemy.h"

namespace korvane {

void EnemyLimb::ResetData() {
  const Ref<BaseEnemy> owner = object->GetComponentInParent<BaseEnemy>();
  // With a share of 0.25, an owner's 10 points give 2, and 3 points give 0, raised to 1 so the
  // limb starts unbroken.
  maxHP = std::max(TruncateToInt(hpShare * owner->maxHP), 1);
  DamageablePart::ResetData();
}

void EnemyLimb::Describe(Schema<EnemyLimb>& s) {
  s.Base<DamageablePart>().Fields(FIELD(hpShare));
}
REGISTER_COMPONENT(EnemyLimb);

}  // namespace korvane
