// The sky behind the map, which fades into that of the world in view.
#pragma once

#include "core/prelude.h"

namespace engine {
class AlphaTween;
class SpriteRenderer;
}  // namespace engine

namespace korvane {

class MapSky : public Component {
 public:
  static void Describe(Schema<MapSky>& s);
  void OnCreated() override;

 private:
  void Show(int world);

  Ref<SpriteRenderer> oldSky;
  Ref<SpriteRenderer> newSky;
  Ref<AlphaTween> fadeIn;
  int shownWorld = 0;
};

}  // namespace korvane
