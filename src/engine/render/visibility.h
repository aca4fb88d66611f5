// Calls OnVisible and OnInvisible, with or without a window. An object is visible while its sprite is
// enabled and inside the camera's view; one without a sprite goes by the nearest sprites below it.
// Only sprites that some component listens for are ever tested.
#pragma once

namespace engine {

class SpriteRenderer;

class Visibility {
 public:
  static void Track(SpriteRenderer& sprite);
  static void Forget(SpriteRenderer& sprite);
  // Once a frame, when everything has moved.
  static void Update();
};

}  // namespace engine
