/*
 * Picks a different gun set at random and writes it into the enemy's gunCtrlList, from which the
 * attack steps copy it.
 */
#include "game/fight/enemy/enemy_change_gun.h"

#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/shots/ubh_shot_ctrl.h"

namespace korvane {

void EnemyChangeGun::GetTypeGunToShoot() {
  const int sets = static_cast<int>(listTypeGunEnemy.size());
  // The offset is never 0 or a full round, so the set changes: from set 2 of 3, offsets 1 and 2
  // give 0 and 1. A single set gives 0 again.
  valueChoose = (valueChoose + Random::Range(1, sets)) % sets;
  GetComponent<EnemyAction2017>()->gunCtrlList = listTypeGunEnemy[valueChoose].oneTypeGun;
}

void TypeGunEnemy::Describe(Schema<TypeGunEnemy>& s) {
  s.Fields(FIELD(oneTypeGun).Required());
}

void EnemyChangeGun::Describe(Schema<EnemyChangeGun>& s) {
  s.Base<Component>().Fields(FIELD(listTypeGunEnemy).Required());
  s.Operations(OP(GetTypeGunToShoot));
}
REGISTER_COMPONENT(EnemyChangeGun);

}  // namespace korvane
