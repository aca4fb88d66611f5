// What makes a standard enemy special: a laser, a pulse, a heal. It sits on the enemy or below it, an action
// of the wave begins it, and its routines end with the enemy's life.
#pragma once

#include <functional>
#include <optional>

#include "core/prelude.h"
#include "game/fight/enemy/enemy_part.h"

namespace engine {
class Animator;
}

namespace korvane {

class EnemyAction2017;

class EnemyAbility : public Component, public EnemyPart {
 public:
  // Overrides of these call them too.
  void OnCreated() override;
  void OnEnabled() override { hasBegun = false; }
  static void Describe(Schema<EnemyAbility>& s);

 protected:
  // True only the first time in a life.
  bool BeginOnce() { return !std::exchange(hasBegun, true); }
  // Attacks now and then every so many seconds. Further calls in that life do nothing.
  void BeginLoop(float timeLoop, std::function<void()> attack);

  void PausePath() const;
  void ResumePath() const;
  void SetTrigger(std::string_view pose) const;
  // The other enemies within that distance that accept support, each once.
  std::vector<Ref<EnemyAction2017>> EnemiesWithin(float radius) const;
  static std::optional<Vec2> ShipPosition();

  Ref<EnemyAction2017> enemy;
  // Unless it is set, that of the enemy's body.
  Ref<Animator> anim;

 private:
  bool hasBegun = false;
};

}  // namespace korvane
