// The base of a behaviour that sits beside a standard enemy and goes for the ship.
#pragma once

#include "core/prelude.h"

namespace engine {
class PathMover;
}

namespace korvane {

class EnemyAction2017;

class Hunter : public Component {
 public:
  void OnCreated() override;

 protected:
  // Straight below the enemy while there is no ship.
  Vec2 ShipPosition();
  PathMover& Mover() const;
  void Face(Vec2 point);
  // One frame of a rush, which never passes its goal and whose speed factor grows. Gives the distance left.
  float RushTowards(Vec2 goal, float normalSpeed, float& speedAdd);

  Ref<EnemyAction2017> enemy;

 private:
  Ref<Object> ship;
};

}  // namespace korvane
