// Tweens that content puts on an object, a widget or a world object alike. One plays while it is enabled;
// played once, it disables itself at its end and raises onFinished. Its fields may change while it plays.
//
//   AlphaTween: {from: 1, to: 0, duration: 0.4, enabled: false, onFinished: Popup.Close}
//   RotationTween: {to: 360, duration: 4, style: Loop}
#pragma once

#include "engine/base/color.h"
#include "engine/content/event_list.h"
#include "engine/tween/ease.h"
#include "engine/tween/motion.h"

namespace engine {

class TweenComponent : public Motion {
 public:
  NESTED_ENUM(Style, Once, Loop, PingPong);

  static void Describe(Schema<TweenComponent>& s);

  // Enables it and plays it forward from its beginning.
  void Restart();
  // Shows the start of the current direction and waits for the delay again, enabled or not.
  void ResetToBeginning();
  // These enable it and go on from where it is.
  void PlayForward();
  void PlayReverse();

  void OnEnabled() override;

  float duration = 1;
  float delay = 0;
  Style style = Style::Once;
  Ease ease = Ease::Linear;
  // In place of the ease, if it has keys.
  Curve curve;
  // Starts afresh whenever its object is activated, and so stays enabled at its end.
  bool replay = false;
  EventList onFinished;

 protected:
  void Advance(float seconds) override;
  virtual void Apply(float eased) = 0;

 private:
  void Show();

  float progress = 0;
  float direction = 1;
  float waited = 0;
  bool isResting = false;
};

template <class T>
class ValueTween : public TweenComponent {
 public:
  static void Describe(Schema<ValueTween>& s);

  T from;
  T to;

 protected:
  explicit ValueTween(T neutral) : from(neutral), to(neutral) {}
  T Between(float eased) const { return from + (to - from) * eased; }
};

// The local position.
class PositionTween : public ValueTween<Vec3> {
 public:
  PositionTween() : ValueTween(Vec3{0}) {}

 private:
  void Apply(float eased) override;
};

class ScaleTween : public ValueTween<Vec3> {
 public:
  ScaleTween() : ValueTween(Vec3{1}) {}

 private:
  void Apply(float eased) override;
};

// The local angle in degrees, by as many turns as lie between the two.
class RotationTween : public ValueTween<float> {
 public:
  RotationTween() : ValueTween(0) {}

 private:
  void Apply(float eased) override;
};

class AlphaTween : public ValueTween<float> {
 public:
  AlphaTween() : ValueTween(1) {}

 private:
  void Apply(float eased) override;
};

class ColorTween : public ValueTween<Color> {
 public:
  ColorTween() : ValueTween(kWhite) {}

 private:
  void Apply(float eased) override;
};

}  // namespace engine
