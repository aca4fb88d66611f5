// Keeps a single picture alive without a clip. Each wave is [amount, seconds for one cycle]:
//
//   IdleMotion: {bob: [0.04, 1.6], flap: [0.15, 0.17], columnLag: 0.15}
//
// It works on top of the object's own transform; where code places the object, put it on a child.
#pragma once

#include "engine/tween/motion.h"

namespace engine {

class IdleMotion : public Motion {
 public:
  struct Wave {
    static void Describe(Schema<Wave>& s);
    // From -amount to amount.
    float Swing(double time) const;
    // From 0 to amount.
    float Dip(double time) const;

    float amount = 0;
    float period = 1;
  };

  static void Describe(Schema<IdleMotion>& s);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Advance(float seconds) override;
  void Show(float height, float angle, Vec2 stretch);

  // Up and down in local units, and to either side in degrees.
  Wave bob, sway;
  // Shares of the size: growing, narrowing (2 turns it like a coin) and shortening.
  Wave pulse, flap, flicker;
  // Degrees a second.
  float spin = 0;
  // Seconds by which it lags, and lags further for each world unit to the right.
  float lag = 0;
  float columnLag = 0;

  double time = 0;
  float shownHeight = 0;
  float shownAngle = 0;
  Vec3 restScale{1};
  Vec3 shownScale{1};
};

}  // namespace engine
