/*
 * Computes a chain of curves as a list of points, then reveals them one by one in a coroutine,
 * feeding the renderer and the edge collider alike. The last reveal starts a second coroutine that
 * eats the same list from its front until it is empty, switches the collider off and calls
 * OnRunOut. Subclasses hook in at the start, after the last reveal and at the end.
 */
#include "game/bosses/world/growing_line.h"

#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"

namespace korvane {
namespace {

// A point goes four times as fast as it came: 50 points take about 0.96 s to draw and 0.25 s to
// run out.
constexpr float kPointWait = 0.02f, kShrinkStep = 0.005f, kEdgeRadius = 0.2f;

}  // namespace

void GrowingLine::OnStarted() {
  if (!lineRenderer) lineRenderer = GetComponent<LineRenderer>();
  // Neighbouring curves share a point, so the list must hold 3n + 1 of them: 4 give one curve, 7
  // give two.
  curveCount = std::ssize(controlPoints) / 3;
}

void GrowingLine::OnDisabled() {
  StopAllRoutines();
  // Leaves nothing of the old line to be seen or hit when the object is enabled again.
  if (lineRenderer) lineRenderer->points.clear();
  if (edgeCollider) edgeCollider->points.clear();
}

void GrowingLine::StartDrawLine() {
  if (edgeCollider) edgeCollider->SetEnabled(true);
  OnDrawStarted();
  StartRoutine(DrawCurve());
}

void GrowingLine::HideLine() {
  StartRoutine(HideRoutine());
}

Vec3 GrowingLine::CalculateCubicBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
  // The weights add up to 1: t = 0 gives p0, t = 1 gives p3, and t = 0.5 weighs the points 1/8,
  // 3/8, 3/8, 1/8.
  const float u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

// The line is drawn in the world; the edge takes the same points in its own object's space.
void GrowingLine::ShowPoints(const std::vector<Vec3>& shown, const std::vector<Vec3>& hitArea) const {
  if (lineRenderer) {
    lineRenderer->points.clear();
    for (const Vec3 point : shown)
      lineRenderer->points.push_back(Vec2(point));
  }
  if (!edgeCollider) return;
  edgeCollider->points.clear();
  for (const Vec3 point : hitArea)
    edgeCollider->points.push_back(Vec2(edgeCollider->object->ToLocal(Vec3(Vec2(point), 0))));
}

Routine GrowingLine::DrawCurve() {
  const Vec3 origin = parent ? parent->Position() : Vec3{0};
  points.clear();
  if (effect) {
    effect->object->SetActive(true);
    effect->Play();
  }
  std::vector<Vec3> drawn;
  points.push_back(origin);
  if (lineRenderer) lineRenderer->points = {Vec2(origin)};
  if (edgeCollider) edgeCollider->radius = kEdgeRadius;
  for (int j = 0; j < curveCount; ++j) {
    const auto at = [&](int k) { return controlPoints.at(3 * j + k)->Position(); };
    // Starts at t = 0.04, as the origin stands in for the curve's start. Each curve adds 49
    // points.
    for (int g = 2; g <= SEGMENT_COUNT; ++g) {
      const float t = static_cast<float>(g) / SEGMENT_COUNT;
      points.push_back(CalculateCubicBezierPoint(t, at(0), at(1), at(2), at(3)));
    }
  }
  // Without a curve there is just the origin, and the routine ends with neither HideLine nor
  // OnRunOut.
  if (std::ssize(points) < 3) co_return;
  drawn.push_back(points[0]);
  // The hit area starts at the first point past the origin, which is the bullet's own.
  std::vector<Vec3> hitArea;
  for (int i = 1; i <= std::ssize(points) - 2; ++i) {
    co_await Seconds(kPointWait);
    drawn.push_back(points[i]);
    hitArea.push_back(points[i]);
    ShowPoints(drawn, hitArea);
    if (effect) effect->object->SetPosition(points[i]);
    // The end point is not drawn here; it first shows when HideRoutine passes on the whole
    // remaining list.
    if (i == std::ssize(points) - 2) {
      HideLine();
      co_await AfterDrawn();
    }
  }
}

Routine GrowingLine::HideRoutine() {
  while (!points.empty()) {
    co_await Seconds(kShrinkStep);
    points.erase(points.begin());
    ShowPoints(points, points);
  }
  if (effect) effect->Stop();
  if (edgeCollider) edgeCollider->SetEnabled(false);
  OnRunOut(object->Parent() ? object->Parent()->Parent() : Ref<Object>{});
}

void GrowingLine::Describe(Schema<GrowingLine>& s) {
  s.Base<Component>().Fields(FIELD(controlPoints), FIELD(lineRenderer), FIELD(effect), FIELD(parent),
                             FIELD(edgeCollider).Required());
  s.Operations(OP(StartDrawLine), OP(HideLine));
}

}  // namespace korvane
