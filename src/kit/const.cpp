/*
 * Finds the enemy and explosion pools by name and hands out their root objects.
 */
#include "kit/const.h"

#include "engine/pool/pool.h"

namespace korvane::Const {

Ref<Object> EnemyPoolTransform() {
  return Pool::Named(enemyPoolName).Root();
}

Ref<Object> ExplosionPoolTransform() {
  return Pool::Named(explosiveName).Root();
}

}  // namespace korvane::Const
