// A beam that bounces off the sides of the screen. It leaves along its object's right, and each straight
// stretch of it is one of its EnemyBeams.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/collision/layer_mask.h"

namespace engine {
class RotationTween;
}

namespace korvane {

class EnemyBeam;

// The corners of a ray's way inside the area, from its origin to the top or the bottom, or to the end of its
// last segment.
std::vector<Vec2> TraceReflections(Vec2 origin, Vec2 direction, const Rect& area, int mostSegments);
// Into the caller's list, which it empties first: one kept from frame to frame stops allocating.
void TraceReflections(Vec2 origin, Vec2 direction, const Rect& area, int mostSegments,
                      std::vector<Vec2>& corners);

class EnemyLaserReflect : public Component {
 public:
  static constexpr float kFadeSeconds = 0.9f;

  // It warns for a second, then widens and burns.
  void Show(float angle);
  // Harmless at once, it narrows away.
  void Hide() { Enter(Phase::Fading); }
  bool IsShowLaser() const { return phase == Phase::Warning || phase == Phase::Burning; }
  void StartRotateLaser(float angleOld, float angle, float timeDuration);

  void OnDisabled() override;
  void OnFrame() override;
  static void Describe(Schema<EnemyLaserReflect>& s);

 private:
  enum class Phase { Off, Warning, Burning, Fading };

  void Enter(Phase next);
  void Advance();
  void Lay();
  void Light(EnemyBeam& segment) const;

  std::vector<Ref<EnemyBeam>> lines;
  // Where the segments turn, kept from frame to frame.
  std::vector<Vec2> corners;
  // What stops it.
  LayerMask layerMask;
  float fullWidth = 0.7f;
  Ref<RotationTween> tweenRotation;

  Phase phase = Phase::Off;
  float timeInPhase = 0;
  // From 0 to 1.
  float swell = 0;
};

}  // namespace korvane
