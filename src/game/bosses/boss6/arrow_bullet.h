// The Harrier in its dive. While the boss is off the screen this takes its place: it draws a line through the
// ship, lets it fade, and flies along it firing.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
}  // namespace engine

namespace korvane {

class UbhShotCtrl;

class ArrowBullet : public Component {
 public:
  // The boss runs these, so they end when its override does.
  Routine AttackFlowPlayer(float moveDuration);
  // The closing sweep, up the middle of the screen.
  Routine ActionEnd();
  // Breaks off whatever it is doing, and waits there unseen.
  void TurnBackPosition(Vec3 position);

  void OnCreated() override;
  static void Describe(Schema<ArrowBullet>& s);

 private:
  Routine DrawLine(std::vector<Vec2> points, float secondsPerPoint);
  Routine ScaleLine();
  // The gun is started at each of the points from the first to the last that fire, unless it is firing.
  Routine Fly(std::vector<Vec2> points, float seconds, Ref<UbhShotCtrl> flightGun, int firstFiringPoint,
              int lastFiringPoint);

  Ref<UbhShotCtrl> gun;
  Ref<UbhShotCtrl> gunEndAction;
  // Seconds from the end of the closing sweep to the boss's return.
  float timeActive = 0;
  // What is seen and deadly during a flight.
  Ref<Object> body;
  Ref<ParticleSystem> effect;

  Ref<LineRenderer> line;
  // Where a dive may begin: two points in each quarter of the screen.
  std::vector<Vec2> listRandomPosition;
};

}  // namespace korvane
