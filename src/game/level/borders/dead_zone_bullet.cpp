/*
 * Removes projectiles that enter the zone, by a rule looked up from their tag. OnTriggerEnter
 * searches kRules and calls the function of the row that it finds. That function despawns the
 * HitValue on the touched object, or releases the Bullet on it or on its parent.
 */
#include "game/level/borders/dead_zone_bullet.h"

#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/shot/bullet.h"
#include "game/fight/bullets/bullet_player_value.h"

namespace korvane {
namespace {

void DespawnHitValue(Object& touched) {
  if (const Ref<HitValue> value = touched.GetComponent<HitValue>()) value->Despawn();
}

void ReleaseOwnBullet(Object& touched) {
  Bullet::ReleaseOn(&touched);
}
// For projectiles whose collider sits on a child of the object with the Bullet.
void ReleaseParentBullet(Object& touched) {
  Bullet::ReleaseOn(touched.Parent());
}

struct ZoneRule {
  std::string_view tag;
  void (*remove)(Object& touched);
  // Wide weapons graze the sides and fly on.
  bool onlyAtTop = false;
};

constexpr ZoneRule kRules[] = {
    {"PlayerBullet", DespawnHitValue},
    {"PlayerBulletHoming", DespawnHitValue},
    {"PlayerBullet_AtomicBlaster", DespawnHitValue},
    {"BulletItem", DespawnHitValue},
    {"EnemyBullet", ReleaseParentBullet},
    {"BulletBoss7_Stone", ReleaseParentBullet},
    {"PlayerBulletWindSlash", ReleaseOwnBullet, true},
    {"PlayerBulletIceShard", ReleaseOwnBullet, true},
    {"PlayerBulletBurstShot", DespawnHitValue, true},
    {"PlayerBulletStarbomb", DespawnHitValue, true},
    {"PlayerBulletChainsaw", DespawnHitValue, true},
};

}  // namespace

void DeadZoneBullet::OnTriggerEnter(Collider& other) {
  const ZoneRule* rule = std::ranges::find(kRules, other.Tag(), &ZoneRule::tag);
  // A tag without a row is ignored. A PlayerBulletChainsaw passes a LeftRight zone untouched and
  // is despawned in a Top one.
  if (rule != std::end(kRules) && (!rule->onlyAtTop || typeZone == TypeZone::Top))
    rule->remove(*other.object);
}

void DeadZoneBullet::Describe(Schema<DeadZoneBullet>& s) {
  s.Base<Component>().Fields(FIELD(typeZone));
}
REGISTER_COMPONENT(DeadZoneBullet);

}  // namespace korvane
