// The kit's sample beam that bounces off the left and right edges of the play area: each frame it traces a
// zig-zag of straight segments from its object, one line each, and stops at the first collider of its mask
// or where it leaves through the top or the bottom. A collider that stays at its end is reported every frame
// from the second on.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/collision/layer_mask.h"
#include "engine/collision/physics.h"

namespace engine {
class LineRenderer;
}

namespace korvane {

struct LaserHitInfo {
  float deltaTime = 0;
  Vec2 point{0};
  Ref<Collider> collider;

  void SetValue(float frameTime, Vec2 where, Ref<Collider> what) {
    deltaTime = frameTime;
    point = where;
    collider = std::move(what);
  }
};

class ReflectiveLaser : public Component {
 public:
  static constexpr float MIN_ANGLE = 15;

  static void CalculateCamera();
  // Into [0, 360).
  static float Clamp0360(float angle);

  void SetPositonForLine(bool clear);
  int EndPointIndex() const { return endPointIndex; }
  const std::vector<Vec2>& Positions() const { return positions; }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  static void Describe(Schema<ReflectiveLaser>& s);

  static Vec2 bottomLeft;
  static Vec2 topRight;
  Event<const LaserHitInfo&> onHit;

 protected:
  virtual void OnHit(const LaserHitInfo& info) {}

 private:
  std::vector<Ref<LineRenderer>> lines;
  Ref<Object> hitFx;
  LayerMask layerMask;

  Vec2 current{0};
  float angle = 0;
  Vec2 direct{0};
  std::vector<Vec2> positions;
  int endPointIndex = 0;
  Ref<Collider> lastCollider;
  std::optional<RayHit> hit;
  LaserHitInfo laserHitInfo;
};

}  // namespace korvane
