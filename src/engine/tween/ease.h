// How a motion speeds up and slows down: the usual named eases, and hand-made curves through keys.
#pragma once

#include <vector>

namespace engine {

// `Unset` leaves the choice to the user of the value (a curve of its own, say); by itself it is linear.
// clang-format off
enum class Ease {
  Unset, Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

// What a repeated motion does at its end: jump back, run backwards, or go on from where it arrived.
enum class LoopType { Restart, Yoyo, Incremental };

// Maps progress 0..1 to eased progress. Exactly 0 and 1 at the ends; Back and Elastic overshoot between.
float Eased(Ease ease, float t);

// A smooth line through keys that never overshoots them, level before the first key and after the last.
// Without keys it is the identity.
struct Curve {
  struct Key {
    float time = 0;
    float value = 0;
  };

  float Evaluate(float time) const;

  std::vector<Key> keys;  // by rising time
};

}  // namespace engine
