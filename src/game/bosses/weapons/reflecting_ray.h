// A boss's beam that bounces: aimed, it shows a thin warning line for a moment, then burns for a while,
// bouncing off the reflecting walls and stopping at the first target it meets. Its path is traced afresh with
// ray casts every frame, so it follows what moves. A target that it meets is hit by the ship's own rule for
// beams (Aircraft::HitByBeam) in every frame of contact; the warning line never hurts.
//
// RayCastReflection is the beam alone, fired through its three steps; Light Keeper's divine light and
// elimination beams are the same beam with their own aim.
#pragma once

#include <optional>
#include <vector>

#include "core/prelude.h"
#include "engine/collision/layer_mask.h"
#include "engine/collision/physics.h"
#include "engine/scene/event.h"
#include "kit/delay.h"

namespace engine {
class EdgeCollider;
class LineRenderer;
class ParticleSystem;
}  // namespace engine

namespace korvane {

struct RayTrace {
  // From the origin, one more for each bounce, and the target's point last when it met one.
  std::vector<Vec2> points;
  std::optional<RayHit> target;
  // Where the last bounce was, when it met no target.
  std::optional<Vec2> lastBounce;
};

// Up to `reflections` passes, each a ray cast for a target and, failing that, one for a wall to bounce off.
// A target behind a wall is met through it: the target's cast ignores the walls.
RayTrace TraceReflectingRay(Vec2 origin, Vec2 direction, int reflections, LayerMask hitMask,
                            LayerMask reflectMask, float maxLength = 10000);

class RayCastReflection : public Component {
 public:
  // Aims at the ship and warns; fires timeWarning seconds later.
  void DivineLight_Step1();
  // Burns, turning after the ship, for timeActiveLaser seconds.
  void DivineLight_Step2();
  // Goes out at once.
  void DivineLight_Step3();
  void OnHit(const RayHit& hit);

  bool IsBusy() const { return isStart || isStartSign; }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  static void Describe(Schema<RayCastReflection>& s);

  int reflections = 2;
  float timeActiveLaser = 3;
  float timeWarning = 1;
  float speedRotate = 1;
  Vec2 direction{0, -1};
  Event<const RayHit&> onHit;

 protected:
  // Warns along `aim`, then burns.
  void Warn(Vec2 aim);
  void Burn();
  // Harmless and gone, at once.
  void GoOut();
  // The beam has burnt out by itself.
  virtual void OnBurntOut() {}
  Vec2 ToPlayer();

  // The burning beam turns after the ship.
  bool isRotate = true;
  Ref<LineRenderer> lineSign;
  Ref<LineRenderer> lineRenderer;
  LayerMask layerMaskReflect;
  LayerMask layerMaskHit;
  Ref<ParticleSystem> fx_Hit;
  // The hit effect follows the beam's end; otherwise it stays where content put it.
  bool movesHitEffect = true;
  // Along the path, so that a pilot sees the beam coming (in the Warning layer) and burning (among the shots,
  // with no tag that hurts).
  Ref<EdgeCollider> danger;
  Ref<EdgeCollider> burning;
  float maxLength = 10000;

  bool isStart = false;
  bool isStartSign = false;
  bool isFollow = false;
  Ref<Object> playerTrans;

 private:
  void Trace(LineRenderer& line, bool isBeam);
  void ShowDanger(const std::vector<Vec2>& points);

  DisposableCoroutine pending;
};

}  // namespace korvane
