// Keeps a world object at an edge, a corner or the centre of a camera's view.
#pragma once

#include "engine/base/enum_names.h"
#include "engine/scene/component.h"

namespace engine {

class Camera;

class ScreenAnchor : public Component {
 public:
  NESTED_ENUM(Place, BottomLeft, Bottom, BottomRight, Left, Centre, Right, TopLeft, Top, TopRight);

  static void Describe(Schema<ScreenAnchor>& s);

  void OnEnabled() override { Snap(); }
  void OnLateFrame() override { Snap(); }

  Place place = Place::Centre;
  // In world units.
  Vec2 offset{0};

 private:
  void Snap();

  // The main one when empty.
  Ref<Camera> camera;
};

}  // namespace engine
