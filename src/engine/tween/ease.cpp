/*
 * Turns a time from 0 to 1 into the progress of a tween, by a named ease or by a curve through
 * keys. Eased splits the ease's number into a family and a form, then bends the family's ease-in
 * shape to that form. Curve draws a smooth cubic between the two keys around the time, and its
 * codec puts the keys in the order that this search needs.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

#include "engine/content/codec.h"

namespace engine {
namespace {

// Each family is given by its ease-in shape; the other two forms are reflections of it.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };
enum class Form { In, Out, InOut };
constexpr int kFormCount = 3;

// Four parabolic hops, each a quarter as high as the one before.
float BounceOut(float t) {
  // The widths of the hops, the first being only a fall: 1 + 1 + 0.5 + 0.25.
  constexpr float kSpan = 2.75f;
  const float x = t * kSpan;
  // A parabola that touches 1 at both edges of its hop and dips to 1 - height at the centre: the
  // hop from 1 to 2 is lowest at 1.5, with 0.75.
  const auto hop = [x](float centre, float height) { return (x - centre) * (x - centre) + 1 - height; };
  if (x < 1) return x * x;
  if (x < 2) return hop(1.5f, 1.f / 4);
  if (x < 2.5f) return hop(2.25f, 1.f / 16);
  return hop(2.625f, 1.f / 64);
}

float EaseIn(Family family, float t) {
  constexpr float kBackPull = 1.70158f;  // draws back by a tenth of the way
  constexpr float kElasticPeriod = 0.3f;
  switch (family) {
    case Family::Sine:
      return 1 - std::cos(t * kPi / 2);
    case Family::Quad:
      return t * t;
    case Family::Cubic:
      return t * t * t;
    case Family::Quart:
      return t * t * t * t;
    case Family::Quint:
      return t * t * t * t * t;
    case Family::Expo:
      return std::exp2(10 * (t - 1));
    case Family::Circ:
      return 1 - std::sqrt(1 - t * t);
    case Family::Elastic:
      return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / kElasticPeriod);
    case Family::Back:
      return t * t * ((kBackPull + 1) * t - kBackPull);
    case Family::Bounce:
      return 1 - BounceOut(1 - t);
  }
  return t;
}

float Slope(const Curve::Key& from, const Curve::Key& to) {
  // Two keys at the same time count as level, which avoids a division by zero.
  return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0;
}

// The harmonic mean of the neighbouring slopes, and level at a peak, keeps the line between its keys.
float Tangent(const std::vector<Curve::Key>& keys, size_t i) {
  // Needs two keys or more; Evaluate has returned before this when there are fewer.
  if (i == 0) return Slope(keys[0], keys[1]);
  const float before = Slope(keys[i - 1], keys[i]);
  if (i + 1 == keys.size()) return before;
  const float after = Slope(keys[i], keys[i + 1]);
  // Slopes 1 and 3 give 2 * 3 / 4 = 1.5, nearer the gentler one. Slopes of opposite sign, or a
  // level one, give 0.
  return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace

float Eased(Ease ease, float t) {
  // The ends are exact here: Expo's shape alone would start at 2^-10, and past 1 Circ would take
  // the root of a negative number.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (ease < Ease::InSine || ease > Ease::InOutBounce) return t;

  // The eases must run family by family, each as In, Out, InOut: index 7 is family 2, Cubic, and
  // form 1, Out.
  const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  const auto family = static_cast<Family>(index / kFormCount);
  switch (static_cast<Form>(index % kFormCount)) {
    case Form::In:
      return EaseIn(family, t);
    case Form::Out:
      return 1 - EaseIn(family, 1 - t);
    case Form::InOut:
      // Each half is the shape at half size, the second turned round: Quad gives 0.125 at 0.25 and
      // 0.875 at 0.75.
      return t < 0.5f ? EaseIn(family, 2 * t) / 2 : 1 - EaseIn(family, 2 - 2 * t) / 2;
  }
  return t;
}

float Curve::Evaluate(float time) const {
  if (keys.empty()) return time;
  // Written as a negation so that a NaN time also ends here, with the first value.
  if (!(time > keys.front().time)) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;

  // The first key later than the time, so the span is above zero even where keys share a time.
  const size_t next = std::ranges::upper_bound(keys, time, {}, &Key::time) - keys.begin();
  const Key& from = keys[next - 1];
  const Key& to = keys[next];
  const float span = to.time - from.time;
  const float t = (time - from.time) / span;
  const float rest = 1 - t;
  // The two inner control values of a cubic Bézier, each a third of the span along its key's
  // tangent.
  const float leave = from.value + Tangent(keys, next - 1) * span / 3;
  const float arrive = to.value - Tangent(keys, next) * span / 3;
  return rest * rest * (rest * from.value + 3 * t * leave) + t * t * (3 * rest * arrive + t * to.value);
}

void Codec<Curve>::Read(Curve& target, const Value& value, Reader& reader) {
  OrderedMap<float, float> keys;
  ReadValue(keys, value, reader);
  std::ranges::sort(keys);
  target.keys.clear();
  for (const auto& [time, level] : keys)
    target.keys.push_back({time, level});
}

}  // namespace engine
