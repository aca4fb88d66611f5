// The streak that a moving object leaves behind, narrowing and fading with age. It is wiped when it is
// disabled, so a pooled object starts clean.
#pragma once

#include <vector>

#include "engine/content/assets.h"
#include "engine/render/renderer.h"
#include "engine/render/ribbon.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  static void Describe(Schema<TrailRenderer>& s);

  void Clear() { marks.clear(); }
  bool IsEmpty() const { return marks.empty(); }

  void Draw(DrawList& list) override;
  void OnLateFrame() override;
  void OnDisabled() override { Clear(); }

  // Seconds of scaled time that the streak lasts.
  float time = 0.25f;
  // In world units.
  float width = 0.2f;
  float endWidth = 0;
  // A further tint, reached at the tail.
  Color endTint = kWhite.WithAlpha(0);
  // Its left side is the head.
  SpriteName sprite;
  bool emitting = true;

 private:
  struct Mark {
    Vec2 position;
    double time;
  };

  // Oldest first.
  std::vector<Mark> marks;
  std::vector<RibbonPoint> ribbon;
};

}  // namespace engine
