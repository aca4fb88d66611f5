// A frame around the play area that takes back the projectiles that enter it or, with the centre box, those
// that leave the middle. The boxes are on children, so the object needs a Body to hear of their contacts.
#pragma once

#include "core/prelude.h"

namespace engine {
class BoxCollider;
}

namespace korvane {

class DestroyArea : public Component {
 public:
  void OnStarted() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  static void Describe(Schema<DestroyArea>& s);

 private:
  void FitToScreen();

  bool m_useCenterCollider = false;
  Ref<BoxCollider> m_colCenter;
  Ref<BoxCollider> m_colTop;
  Ref<BoxCollider> m_colBottom;
  Ref<BoxCollider> m_colRight;
  Ref<BoxCollider> m_colLeft;
  bool fitToScreen = false;
  // By how much a fitted play area is wider and taller than the screen.
  float margin = 0.5f;
};

}  // namespace korvane
