// The screen shake. Only the backdrop moves, so the shots stay where the player sees them. In a scene without
// one, both calls do nothing.
#pragma once

#include "core/singleton.h"
#include "engine/tween/tween.h"

namespace engine {
class AlphaTween;
}

namespace korvane {

class ShakeCamera : public Singleton<ShakeCamera> {
 public:
  // A hard jolt with a white flash: a lost life, a bomb.
  static void DoShake();
  // A long, light rumble: a great laser.
  static void DoShakeCamera();
  static void Describe(Schema<ShakeCamera>& s);

  // The backdrop puts itself here.
  Ref<Object> bgShakeObj;

 private:
  void Shake(float seconds, Vec2 strength);
  void Flash();
  void FadeFlash();

  float SHAKE_DURATION = 0.12f;
  // In world units.
  Vec2 SHAKE_STR{0.25f};
  int SHAKE_VIBRATO = 50;
  float SHAKE_RANDOMNESS = 100;
  Ease SHAKE_EASE = Ease::OutQuad;
  // Fades the flash.
  Ref<AlphaTween> fxLighObj;

  Tween m_camTweener;
};

}  // namespace korvane
