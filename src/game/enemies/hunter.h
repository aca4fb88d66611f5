// An ability by which a standard enemy goes for the ship.
#pragma once

#include "game/enemies/enemy_ability.h"

namespace engine {
class PathMover;
}

namespace korvane {

class Hunter : public EnemyAbility {
 protected:
  // Where the ship is, or straight below the enemy while there is none.
  Vec2 Prey() const;
  PathMover& Mover() const;
  void Face(Vec2 point);
  // Keeps turning after the ship for that long.
  Routine Watch(float seconds, float speedLookAt);
  // One frame of a rush, which never passes its goal and whose speed factor grows. Gives the distance left.
  float RushTowards(Vec2 goal, float normalSpeed, float& speedAdd);
};

}  // namespace korvane
