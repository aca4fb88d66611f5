// A component on or below a standard enemy that takes part in its life: a laser that must go out when it is
// killed, young that are healed when it comes back, a shield that stuns it.
#pragma once

namespace korvane {

class EnemyPart {
 public:
  virtual void OnEnemyRestarted() {}
  // By either player, before it leaves the scene.
  virtual void OnEnemyKilled() {}
  // The action StartFollowPlayer, once in a life.
  virtual void OnStartFollowPlayer() {}
  // A stunned enemy does not attack.
  virtual bool StunsEnemy() const { return false; }
  // A connector links any enemy that is on screen, unless a part says otherwise.
  virtual bool RefusesLinks() const { return false; }
  virtual bool StaysLinkedOffScreen() const { return false; }

 protected:
  ~EnemyPart() = default;
};

}  // namespace korvane
