// The all-purpose pattern. Lines of bullets that may be aimed, turn from line to line, speed up or scatter
// give aimed bursts, rings, spirals, sweeps and shotgun blasts.
#pragma once

#include <optional>

#include "engine/shot/shot_pattern.h"

namespace engine {

class SprayShot : public ShotPattern {
 public:
  void Shot() override;
  static void Describe(Schema<SprayShot>& s);

 private:
  bool FireOne(int way, int line);
  void Aim();

  int ways = 1;
  float angle = 180;
  // Degrees between two ways. Without it they share a full circle.
  std::optional<float> between;
  float lineDelay = 0.1f;
  float turnPerLine = 0;
  float speedPerLine = 0;
  // The most by which chance changes a bullet's angle, either way.
  float scatter = 0;
  // A tag. `angle` holds while nothing carries it.
  std::string aimAt;
  bool aimEachLine = false;
  // Degrees a second by which the bullets steer after the target.
  float homing = 0;

  Ref<Object> target;
  float centre = 0;
};

}  // namespace engine
