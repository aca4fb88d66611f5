// A lightning line with an edge that grows along a chain of cubic Bezier curves, point by point, with a spark
// at its head; the edge covers the drawn part. Once drawn it runs out from its start, and then the object two
// levels above it (the shot or set that holds it) is done with. Hydra's spiral lasers and War Turtle's arcs
// are such lines.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class EdgeCollider;
class LineRenderer;
class ParticleSystem;
}  // namespace engine

namespace korvane {

class GrowingLine : public Component {
 public:
  void StartDrawLine();
  void HideLine();
  static Vec3 CalculateCubicBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3);

  void OnStarted() override;
  void OnDisabled() override;
  static void Describe(Schema<GrowingLine>& s);

  static constexpr int SEGMENT_COUNT = 50;

  // Curve j runs through points 3j to 3j + 3.
  std::vector<Ref<Object>> controlPoints;
  Ref<LineRenderer> lineRenderer;
  Ref<ParticleSystem> effect;
  int curveCount = 0;
  // Where the line starts.
  Ref<Object> parent;
  Ref<EdgeCollider> edgeCollider;
  // In the world; computed once, when the drawing starts.
  std::vector<Vec3> points;

 protected:
  virtual void OnDrawStarted() {}
  // Once the last point is drawn and the line has begun to run out.
  virtual Routine AfterDrawn() { co_return; }
  // The line has run out; `holder` is the object two levels above it, if any.
  virtual void OnRunOut(Ref<Object> holder) {}

 private:
  Routine DrawCurve();
  Routine HideRoutine();
  // The line's points, and its hit area's.
  void ShowPoints(const std::vector<Vec3>& shown, const std::vector<Vec3>& hitArea) const;
};

}  // namespace korvane
