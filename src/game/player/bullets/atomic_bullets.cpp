/*
 * Dresses shells and blasts in the effect of the ship's rank and runs the life of a blast: when it
 * can touch things, what it does to them and when it is released. Both components do their setup
 * in OnEnabled, which runs again at each reuse. IsOfSkill tells the two kinds of blast apart.
 */
#include "game/player/bullets/atomic_bullets.h"

#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/shot/bullet.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/bullets/bullet_player_value.h"
#include "game/fight/ships/aircraft.h"
#include "game/fight/ships/hostile_contacts.h"
#include "game/fight/weapons/cutting_edge.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kSmoulderSeconds = 1;

// Made once for each pooled bullet; it plays again whenever that is enabled.
void WearRankEffect(Ref<Object>& effect, const std::vector<Template>& byRank, Ref<Object> bullet) {
  const Ref<Aircraft> ship = AllPlayerManager::LocalShip();
  if (effect || !ship || byRank.empty()) return;
  // Ranks count from 1: with three effects, rank 1 takes index 0 and rank 5 is held to 3, index 2.
  effect = Instantiate(byRank[std::min<int>(ToInt(ship->rank), std::ssize(byRank)) - 1], bullet);
}

}  // namespace

void BulletPlayerAtomicBlasterActiveSkill::OnEnabled() {
  WearRankEffect(effectIns, Fx_Bullet, object);
}

void BulletPlayerAtomicBlasterActiveSkill::Describe(Schema<BulletPlayerAtomicBlasterActiveSkill>& s) {
  s.Base<CarrierBullet>().Fields(FIELD(Fx_Bullet)).Operations(OP(Detonate));
}
REGISTER_COMPONENT(BulletPlayerAtomicBlasterActiveSkill);

void BulletPlayerAtomicBlasterStep2::OnEnabled() {
  WearRankEffect(effectIns, fxByRank, object);

  const Ref<Collider> area = GetComponent<Collider>();
  // Set both ways each time, because a reused blast comes back with the collider its last delay
  // switched on.
  area->SetEnabled(IsOfSkill());
  if (!IsOfSkill()) Delay(this, kSmoulderSeconds, [area] { area->SetEnabled(true); });

  const Ref<Aircraft> ship = AllPlayerManager::LocalShip();
  const float bonus = IsOfSkill() && ship ? ship->SkillTimeBonus() : 0;
  // Only the skill's blast is lengthened: 2 seconds with a bonus of 1.5 makes 3.5.
  Delay(this, timeExist + bonus, [this] { Bullet::ReleaseOn(object); }, TimeKind::Real);
}

void BulletPlayerAtomicBlasterStep2::OnTriggerEnter(Collider& other) {
  if (!IsOfSkill()) return;
  CutEnemy(other, GetComponent<BulletPlayerValue>()->power);
  EraseIfBullet(other);
}

void BulletPlayerAtomicBlasterStep2::OnTriggerStay(Collider& other) {
  // Bullets are erased for as long as they overlap, but enemies are cut only on entering.
  if (IsOfSkill()) EraseIfBullet(other);
}

void BulletPlayerAtomicBlasterStep2::Describe(Schema<BulletPlayerAtomicBlasterStep2>& s) {
  s.Base<Component>().Fields(FIELD(typeBullet), FIELD(fxByRank), FIELD(timeExist));
}
REGISTER_COMPONENT(BulletPlayerAtomicBlasterStep2);

}  // namespace korvane
