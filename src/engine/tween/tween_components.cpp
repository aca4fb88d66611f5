#include "engine/tween/tween_components.h"

#include "engine/content/schema.h"
#include "engine/tween/appearance.h"

namespace engine {

void TweenComponent::Describe(Schema<TweenComponent>& s) {
  s.Base<Motion>().Fields(FIELD(duration), FIELD(delay), FIELD(style), FIELD(ease), FIELD(curve),
                          FIELD(replay), FIELD(onFinished));
  s.Operations(OP(Restart), OP(ResetToBeginning), OP(PlayForward), OP(PlayReverse));
}

void TweenComponent::Restart() {
  PlayForward();
  ResetToBeginning();
}

void TweenComponent::ResetToBeginning() {
  if (style == Style::PingPong) direction = 1;
  progress = direction > 0 ? 0 : 1;
  waited = 0;
  isResting = false;
  Show();
}

void TweenComponent::PlayForward() {
  SetEnabled(true);
  direction = 1;
  isResting = false;
}

void TweenComponent::PlayReverse() {
  SetEnabled(true);
  direction = -1;
  isResting = false;
}

void TweenComponent::OnEnabled() {
  Motion::OnEnabled();
  if (replay) Restart();
}

void TweenComponent::Advance(float seconds) {
  if (isResting) return;
  if (waited < delay - Time::kTolerance) {
    waited += seconds;
    Show();
    return;
  }

  progress += direction * (duration > 0 ? seconds / duration : 1);
  const float beyondEnd = direction > 0 ? progress - 1 : -progress;
  const bool atEnd = beyondEnd * duration >= -Time::kTolerance;
  if (atEnd) {
    const float carried = style == Style::Once ? 0 : std::fmod(std::max(beyondEnd, 0.f), 1.f);
    const float end = direction > 0 ? 1 : 0;
    progress = style == Style::Loop ? 1 - end + direction * carried : end - direction * carried;
    if (style == Style::PingPong) direction = -direction;
  }
  Show();
  if (!atEnd || style != Style::Once) return;

  // Before the event, so that a listener can start it again.
  isResting = replay;
  SetEnabled(replay);
  onFinished.Raise();
}

void TweenComponent::Show() {
  Apply(curve.keys.empty() ? Eased(ease, progress) : curve.Evaluate(progress));
}

template <class T>
void ValueTween<T>::Describe(Schema<ValueTween>& s) {
  s.template Base<TweenComponent>().Fields(FIELD(from), FIELD(to));
}

template class ValueTween<float>;
template class ValueTween<Vec3>;
template class ValueTween<Color>;

void PositionTween::Apply(float eased) {
  object->SetLocalPosition(Between(eased));
}

void ScaleTween::Apply(float eased) {
  object->SetLocalScale(Between(eased));
}

void RotationTween::Apply(float eased) {
  object->SetLocalAngle(Between(eased));
}

void AlphaTween::Apply(float eased) {
  Appearance::SetAlpha(*object, Between(eased));
}

void ColorTween::Apply(float eased) {
  Appearance::SetTint(*object, Between(eased));
}

REGISTER_COMPONENT(PositionTween);
REGISTER_COMPONENT(ScaleTween);
REGISTER_COMPONENT(RotationTween);
REGISTER_COMPONENT(AlphaTween);
REGISTER_COMPONENT(ColorTween);

}  // namespace engine
