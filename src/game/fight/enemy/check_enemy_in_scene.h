// Knows whether an enemy is on screen, and kills one that has come to a stop where it would hold up its
// wave for good: off screen or, being a hazard, anywhere.
#pragma once

#include "core/prelude.h"

namespace korvane {

class CheckEnemyInScene : public Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnVisible() override;
  void OnInvisible() override;
  static void Describe(Schema<CheckEnemyInScene>& s);

  bool enemyInScreen = false;
  // A boss that waits above the screen for a while on purpose.
  bool waitsOffScreen = false;

 private:
  Routine WatchOffScreen();
  Routine WatchHazard();
  // Kills the enemy if it is still there a little later.
  Routine CheckChangePosition(Vec3 position);
  bool IsAt(Vec3 position) const;
};

}  // namespace korvane
