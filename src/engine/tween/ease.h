// How a motion speeds up and slows down: the usual named eases, and hand-made curves through keys.
#pragma once

#include <vector>

#include "engine/base/enum_names.h"

namespace engine {

class Value;
struct Reader;
template <class T>
struct Codec;

// `Unset` leaves the choice to the user of the value (a curve of its own, say); by itself it is linear.
// clang-format off
NAMED_ENUM(Ease,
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
  InBounce, OutBounce, InOutBounce);
// clang-format on

// What a repeated motion does at its end: jump back, run backwards, or go on from where it arrived.
NAMED_ENUM(LoopType, Restart, Yoyo, Incremental);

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

// A map from time to value: {0: 0.8, 0.6: 1.05, 1: 1}
template <>
struct Codec<Curve> {
  static void Read(Curve& target, const Value& value, Reader& reader);
};

}  // namespace engine
