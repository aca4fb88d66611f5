/*
 * Runs a beam through warning and burning with three flags, which the delayed calls set and
 * OnFrame reads. In each frame OnFrame turns the burning beam, traces the path, copies it to the
 * line in use and lays the matching edge collider along it. A burning beam that meets a target
 * raises onHit, and OnHit passes the collider on to Aircraft::HitByBeam. GoOut clears flags,
 * lines, effect and colliders together.
 */
#include "game/bosses/weapons/reflecting_ray.h"

#include <cmath>

#include "engine/collision/collider.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "game/enemies/attached_effects.h"
#include "game/fight/battle.h"
#include "game/fight/ships/aircraft.h"

namespace korvane {
namespace {

// A new ray starts this far back from the wall that it bounces off, so as not to meet it again at once.
constexpr float kBackOff = 0.01f;

// Rounds to two decimals, 1.236 to 1.24. The next ray starts from the exact point, so the rounding
// does not add up over the bounces.
float ToHundredths(float value) {
  return std::nearbyint(value * 100) / 100;
}

}  // namespace

RayTrace TraceReflectingRay(Vec2 origin, Vec2 direction, int reflections, LayerMask hitMask,
                            LayerMask reflectMask, float maxLength) {
  RayTrace trace{{origin}};
  // A zero direction cannot be normalized; the trace is then the origin alone.
  if (glm::length(direction) <= 0) return trace;
  Vec2 from = origin;
  Vec2 heading = glm::normalize(direction);
  for (int pass = 0; pass < reflections; ++pass) {
    if (auto target = Physics::RayCast(from, heading, maxLength, hitMask)) {
      trace.points.push_back(target->point);
      trace.target = std::move(target);
      return trace;
    }
    const std::optional<RayHit> wall = Physics::RayCast(from, heading, maxLength, reflectMask);
    // A pass that meets nothing clears lastBounce and adds no point, so the drawn line ends at the
    // bounce before.
    trace.lastBounce = wall ? std::optional(wall->point) : std::nullopt;
    if (!wall) continue;
    trace.points.push_back({ToHundredths(wall->point.x), ToHundredths(wall->point.y)});
    // Uses the incoming heading, so it must come before the reflection. Falling along (0, -1) onto
    // a floor at y = -5, the next ray starts at y = -4.99 and leaves along (0, 1).
    from = wall->point - heading * kBackOff;
    heading = glm::reflect(heading, wall->normal);
  }
  return trace;
}

void RayCastReflection::DivineLight_Step1() {
  Warn(ToPlayer());
}

void RayCastReflection::DivineLight_Step2() {
  Burn();
}

void RayCastReflection::DivineLight_Step3() {
  // GoOut does not cancel the delay, and a warning's delay left running would light the beam
  // again.
  pending.Dispose();
  GoOut();
}

void RayCastReflection::OnHit(const RayHit& hit) {
  if (hit.collider) Aircraft::HitByBeam(*hit.collider);
}

void RayCastReflection::Warn(Vec2 aim) {
  direction = aim;
  isStartSign = true;
  pending = Delay(this, timeWarning, [this] { Burn(); });
}

void RayCastReflection::Burn() {
  isFollow = isStart = true;
  isStartSign = false;
  pending = Delay(this, timeActiveLaser, [this] {
    // Goes out before OnBurntOut, so that a subclass can warn or burn again from there without
    // having its flags cleared.
    GoOut();
    OnBurntOut();
  });
}

// The result is not normalized; its length is the distance to the ship. With no ship found, the
// beam keeps its present direction.
Vec2 RayCastReflection::ToPlayer() {
  if (!playerTrans) playerTrans = Scenes::FindByTag(Tags::kPlayer);
  return playerTrans ? playerTrans->Position2D() - object->Position2D() : direction;
}

void RayCastReflection::OnCreated() {
  if (!lineRenderer) lineRenderer = GetComponent<LineRenderer>();
}

void RayCastReflection::OnEnabled() {
  // Paired with the removal in OnDisabled; otherwise enabling the beam again could add a second
  // handler for the same hit.
  onHit.Add(this, [this](const RayHit& hit) { OnHit(hit); });
}

void RayCastReflection::OnDisabled() {
  onHit.Remove(this);
  GoOut();
}

// Clears the lines and colliders itself, because a disabled beam gets no further OnFrame to do it.
void RayCastReflection::GoOut() {
  isStart = isFollow = isStartSign = false;
  if (lineSign) lineSign->points.clear();
  if (lineRenderer) lineRenderer->points.clear();
  HideEffect(fx_Hit);
  ShowDanger({});
}

void RayCastReflection::OnFrame() {
  if (isFollow && isRotate)
    direction += (ToPlayer() - direction) * std::min(Time::Delta() * speedRotate, 1.f);
  std::vector<Vec2> path;
  if (lineSign) {
    lineSign->points.clear();
    if (isStartSign) {
      Trace(*lineSign, false);
      path = lineSign->points;
    }
  }
  if (isStart) {
    Trace(*lineRenderer, true);
    path = lineRenderer->points;
    if (fx_Hit && !fx_Hit->object->IsActiveSelf()) ShowEffect(fx_Hit);
  } else {
    if (fx_Hit && fx_Hit->object->IsActiveSelf()) HideEffect(fx_Hit);
    lineRenderer->points.clear();
  }
  ShowDanger(path);
}

void RayCastReflection::Trace(LineRenderer& line, bool isBeam) {
  const RayTrace trace = TraceReflectingRay(object->Position2D(), direction, reflections, layerMaskHit,
                                            layerMaskReflect, maxLength);
  // The traced points are in world space.
  line.local = false;
  line.points = trace.points;
  if (!isBeam) return;
  // The trace holds its origin at least, so back() has a point to give.
  if (fx_Hit && movesHitEffect) fx_Hit->object->SetPosition2D(trace.points.back());
  if (trace.target) onHit.Raise(*trace.target);
}

void RayCastReflection::ShowDanger(const std::vector<Vec2>& points) {
  for (const Ref<EdgeCollider>& edge : {danger, burning}) {
    if (!edge) continue;
    // Before the beam burns, `danger` may show, and while it burns, `burning` may. A path of a
    // single point makes no edge and hides both.
    const bool shown = points.size() >= 2 && (edge == burning) == isStart;
    edge->object->SetActive(shown);
    if (!shown) continue;
    edge->points.clear();
    for (const Vec2 point : points)
      edge->points.push_back(edge->object->ToLocal({point, 0}));
  }
}

void RayCastReflection::Describe(Schema<RayCastReflection>& s) {
  s.Base<Component>().Fields(FIELD(reflections), FIELD(timeActiveLaser), FIELD(timeWarning),
                             FIELD(speedRotate), FIELD(isRotate), FIELD(lineSign), FIELD(lineRenderer),
                             FIELD(layerMaskReflect), FIELD(layerMaskHit), FIELD(fx_Hit),
                             FIELD(movesHitEffect), FIELD(danger), FIELD(burning), FIELD(maxLength),
                             FIELD(direction), FIELD(isStart), FIELD(isStartSign));
  s.Operations(OP(DivineLight_Step1), OP(DivineLight_Step2), OP(DivineLight_Step3));
}
REGISTER_COMPONENT(RayCastReflection);

}  // namespace korvane
