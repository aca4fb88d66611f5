// The eye on the world. The camera enabled last is the main one; without any, the view is the
// standard one around the origin. Panels ignore it.
//
// Screen points are logical pixels from the centre, y up, as touches are. Viewport points run from
// (0, 0) at the bottom left to (1, 1) at the top right.
#pragma once

#include "engine/render/affine.h"
#include "engine/render/view.h"
#include "engine/scene/component.h"

namespace engine {

class Camera : public Component {
 public:
  static void Describe(Schema<Camera>& s);

  static Ref<Camera> Main();
  // These also hold in a scene without a camera.
  static Rect MainArea();
  static Affine MainWorldToView();

  // The part of the world that it shows.
  Rect Area() const;
  Vec2 ViewportToWorld(Vec2 point) const;
  Vec2 WorldToViewport(Vec2 point) const;
  Vec2 ScreenToWorld(Vec2 point) const;
  Vec2 WorldToScreen(Vec2 point) const;

  void OnEnabled() override;
  void OnDisabled() override;

  // Half the height of the view, in world units.
  float size = view::kHalfHeight;

 private:
  float Zoom() const { return view::kHalfHeight / size; }
};

}  // namespace engine
