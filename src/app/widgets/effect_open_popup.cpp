/*
 * PlayTween is the usual way in: it kills the tweens of the last run, puts the object or its items
 * in the start state and starts a routine that calls DoEffect one frame later. Both switches go by
 * effectType, so a new effect needs a case in each. Play gives every tween its settings and
 * records it in the list that the next run kills.
 */
#include "app/widgets/effect_open_popup.h"

#include "engine/content/schema.h"
#include "engine/render/view.h"

namespace korvane {
namespace {

void PlaceAtX(Object& object, float x) {
  object.SetLocalPosition({x, object.LocalPosition().y, 0});
}

}  // namespace

void EffectOpenPopup::Describe(Schema<EffectOpenPopup>& s) {
  s.Base<Component>().Fields(FIELD(betweenTime), FIELD(listItems), FIELD(curve), FIELD(actionTime),
                             FIELD(effectType));
  s.Operations(OP(PlayTween), OP(DoEffect));
}
REGISTER_COMPONENT(EffectOpenPopup);

void EffectOpenPopup::OnCreated() {
  // Taken before a reset sets the scale to zero, since Scale grows back to this value.
  orginalScale = object->LocalScale();
}

void EffectOpenPopup::OnStarted() {
  isStarted = true;
  PlayTween();
}

void EffectOpenPopup::OnEnabled() {
  // The first showing is left to OnStarted, so that it does not play twice.
  if (isStarted) PlayTween();
}

void EffectOpenPopup::OnDisabled() {
  StopAllRoutines();
}

void EffectOpenPopup::PlayTween() {
  // An earlier tween still running would move things away from the start state set below.
  for (const Tween& tween : std::exchange(playing, {}))
    tween.Kill();
  ResetStateBeforeTween();
  StartRoutine(PlayNextFrame());
}

void EffectOpenPopup::ResetStateBeforeTween() {
  switch (effectType) {
    case EffectType::Scale:
      return object->SetLocalScale(Vec3{0});
    case EffectType::MoveUp:
      return object->SetLocalPosition({object->LocalPosition().x, -view::kHeight, 0});
    case EffectType::MoveLeft:
      return PlaceAtX(*object, -view::kWidth);
    case EffectType::MoveRight:
      return PlaceAtX(*object, view::kWidth);
    case EffectType::MoveListItemLeft:
      for (const Ref<Object>& item : listItems)
        PlaceAtX(*item, -view::kWidth);
  }
}

Routine EffectOpenPopup::PlayNextFrame() {
  co_await NextFrame();
  DoEffect();
}

void EffectOpenPopup::DoEffect() {
  switch (effectType) {
    case EffectType::Scale:
      return Play(Tweens::Scale(object, orginalScale, actionTime));
    case EffectType::MoveUp:
      return Play(Tweens::MoveLocalY(object, 0, actionTime));
    case EffectType::MoveLeft:
    case EffectType::MoveRight:
      return Play(Tweens::MoveLocalX(object, 0, actionTime));
    case EffectType::MoveListItemLeft:
      for (size_t i = 0; i < listItems.size(); ++i) {
        if (!listItems[i]->IsActiveSelf()) continue;
        // The delay goes by index, and hidden items keep their turn: at 0.05, item 2 waits 0.1
        // seconds even if item 1 is inactive.
        Play(Tweens::MoveLocalX(listItems[i], 0, actionTime).SetDelay(betweenTime * i));
      }
  }
}

void EffectOpenPopup::Play(Tween tween) {
  // Without keys in the curve, the tween keeps its own ease.
  if (!curve.keys.empty()) tween.SetEase(curve);
  playing.push_back(tween.InRealTime().Snapped());
}

}  // namespace korvane
