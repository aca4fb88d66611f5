// The kit's small mover: it takes the same time for each segment of a Bezier path, whatever its length.
#pragma once

#include "core/prelude.h"

namespace engine {
class Path;
}

namespace korvane {

// A cubic Bezier segment, despite its name.
struct CatmullRom {
  Vec2 GetPoint2(float t) const;

  Vec2 p0, p1, p2, p3;
};

class PlmSplineMove : public Component {
 public:
  // The first point of the segment that it is on.
  int CurrentPoint() const { return currentPoint; }

  void OnStarted() override;
  void OnFrame() override;
  static void Describe(Schema<PlmSplineMove>& s);

 private:
  void BeginSegment(int first);

  Ref<Path> bezierPath;
  // Segments a second.
  float speed = 1;

  int currentPoint = 0;
  float t = 0;
  CatmullRom cp{};
};

}  // namespace korvane
