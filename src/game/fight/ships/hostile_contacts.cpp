/*
 * Sorts colliders by tag and layer and leaves it to the caller to act on the ship. Entering is
 * judged by the tag list, lasting contact by the enemy layer and one tag, so the two tests can
 * differ for one collider.
 */
#include "game/fight/ships/hostile_contacts.h"

#include "engine/base/log.h"
#include "engine/collision/collider.h"
#include "engine/shot/bullet.h"
#include "game/fight/battle.h"

namespace korvane {
namespace {

// clang-format off
constexpr std::string_view kHostileTags[] = {
    "Enemy", "EnemyBullet", "EnemyBulletBoomerang", "BulletEnemyUndestroy", "BulletEnemyDestroyByWing",
    "Hazzard", "Boss1", "Boss2", "Boss3", "Boss4", "Boss5", "Boss7", "Boss8", "Boss9", "Boss10", "Boss10VeTinh",
    "Boss2MissileExplosion", "Boss4SpiderSilk", "BulletBoss7_Stone", "LazeNhen", "FXEnemy305_Bonangluong", "Boss12", "Boss17", "Boss16",
    "BossThienSu", "BossNhenCua", "BossDomDom", "BossBoLanCut", "BossBuomChua", "BossHalloween", "BossSummer"};
// clang-format on

}  // namespace

bool HurtsOnEntering(const Collider& other) {
  // Tags must match in full, so a new hostile tag has to join the list.
  return std::ranges::count(kHostileTags, other.Tag()) > 0;
}

bool HurtsWhileTouching(const Collider& other) {
  return other.object->layer == EnemyLayer() || other.HasTag("BulletEnemyUndestroy");
}

void EraseIfBullet(const Collider& other) {
  if (other.HasTag("EnemyBullet") || other.HasTag("BulletEnemyDestroyByWing")) {
    // The collider sits on a child of the bullet, so the parent is what goes back.
    Bullet::ReleaseOn(other.object->Parent());
  }
}

void TellHostileContact(const Collider& other) {
  Log::Debug("Player Trigger {}", other.Tag());
}

}  // namespace korvane
