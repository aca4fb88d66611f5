// The layers behind the world map, which follow its scrolling at their own speeds.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace korvane {

class ParallaxObject : public Component {
 public:
  virtual void DoParalax(Vec2 offset) = 0;
  static void Describe(Schema<ParallaxObject>& s);

 protected:
  float speed = 0;
};

// Moves its object.
class ParallaxGameobject : public ParallaxObject {
 public:
  void DoParalax(Vec2 offset) override { object->Move({offset * speed, 0}); }
};

// Shifts the tiled sprite on its object.
class ParallaxMaterial : public ParallaxObject {
 public:
  void DoParalax(Vec2 offset) override;
};

// A tiled sprite that scrolls by itself, except under a finger.
class ParallaxStopWhenTapScreen : public ParallaxMaterial {
 public:
  void OnFrame() override;
  void OnPointerDown(const Pointer&) override { isStop = true; }
  void OnPointerUp(const Pointer&) override { isStop = false; }

 private:
  bool isStop = false;
};

// All the layers of one map.
class ParallaxScrollController : public Component {
 public:
  void DoParalax(Vec2 offset);
  static void Describe(Schema<ParallaxScrollController>& s);

 private:
  std::vector<Ref<ParallaxObject>> parallaxObjects;
};

// A planet that comes round again: once past `offsetPointY`, it jumps back by `distance`.
class ParallaxPlanet : public Component {
 public:
  void DoParallaxUp(Vec2 offset, float offsetPointY, float distance);
  void DoParallaxDown(Vec2 offset, float offsetPointY, float distance);
  void ResetPosition() { object->SetPosition(targetResetPosition->Position()); }
  static void Describe(Schema<ParallaxPlanet>& s);

 private:
  float speed = 1;
  Ref<Object> targetResetPosition;
};

}  // namespace korvane
