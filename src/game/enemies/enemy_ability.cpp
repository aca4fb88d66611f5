/*
 * Gives the abilities their common tools: the enemy they belong to, control of its path and poses,
 * and a search for its neighbours. OnCreated finds the enemy that the other methods rely on, so an
 * override has to call it before using them.
 */
#include "game/enemies/enemy_ability.h"

#include "engine/animation/animator.h"
#include "engine/collision/physics.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/ships/aircraft.h"

namespace korvane {

void EnemyAbility::OnCreated() {
  enemy = object->GetComponentInParent<EnemyAction2017>();
  // The fallback takes the enemy's first child as its body, so that child must exist unless anim
  // is set.
  if (!anim) anim = enemy->object->Child(0)->GetComponent<Animator>();
}

void EnemyAbility::BeginLoop(float timeLoop, std::function<void()> attack) {
  if (BeginOnce()) DoActionEveryTime(this, timeLoop, std::move(attack), {.doOnStart = true});
}

void EnemyAbility::PausePath() const {
  enemy->M_SplineMove()->Pause();
}

void EnemyAbility::ResumePath() const {
  enemy->M_SplineMove()->Resume();
}

void EnemyAbility::SetTrigger(std::string_view pose) const {
  if (anim) anim->SetTrigger(pose);
}

std::vector<Ref<EnemyAction2017>> EnemyAbility::EnemiesWithin(float radius) const {
  std::vector<Ref<EnemyAction2017>> found;
  for (const Ref<Collider>& collider : Physics::OverlapCircle(object->Position2D(), radius)) {
    const Ref<EnemyAction2017> other = collider->GetComponent<EnemyAction2017>();
    // Colliders that do not sit on an enemy's own object are passed over, as is the bearer itself.
    if (!other || other == enemy || !other->AcceptsSupport()) continue;
    // An enemy with two colliders in the circle is met twice but listed once.
    if (std::ranges::count(found, other) == 0) found.push_back(other);
  }
  return found;
}

std::optional<Vec2> EnemyAbility::ShipPosition() {
  const Ref<Aircraft> ship = AllPlayerManager::LocalShip();
  // Without a local ship the result is empty, and callers must choose what to do then.
  return ship ? std::optional(ship->object->Position2D()) : std::nullopt;
}

void EnemyAbility::Describe(Schema<EnemyAbility>& s) {
  s.Base<Component>().Fields(FIELD(anim));
}

}  // namespace korvane
