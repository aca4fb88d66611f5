// A stranded friendly craft of the rescue mode. It drifts along a path like an enemy, and is saved once the
// ship has stayed in its circle for long enough to fill a ring.
#pragma once

#include "core/prelude.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace korvane {

class EnemyAction2017;

// On the circle.
class AircraftHelper : public Component {
 public:
  static void Describe(Schema<AircraftHelper>& s);

  void OnEnabled() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void Save();

  float time = 4;
  Ref<EnemyAction2017> enemyAction2017;
  Ref<SpriteRenderer> uISpriteFulled;
  Ref<SpriteRenderer> uISpriteEmpty;
  Ref<Animator> anim;
  Ref<Object> arrowRotate;

  float timeCache = 0;
  // The ship, while it is inside the circle.
  Ref<Object> playerTran;
};

// On the craft, which it removes once that has left the field, saved or not.
class AircraftHelperCollision : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace korvane
