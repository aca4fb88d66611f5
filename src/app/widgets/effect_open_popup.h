// An opening animation for part of a popup, played each time it appears: it grows, slides in, or slides
// its items in one after another. It runs in real time.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/tween/tween.h"

namespace korvane {

class EffectOpenPopup : public Component {
 public:
  NESTED_ENUM(EffectType, Scale, MoveUp, MoveLeft, MoveListItemLeft, MoveRight);

  static void Describe(Schema<EffectOpenPopup>& s);

  // Goes to the start state, and plays a frame later.
  void PlayTween();
  // Plays from wherever things are.
  void DoEffect();
  bool IsMoveListItem() const { return effectType == EffectType::MoveListItemLeft; }

  void OnCreated() override;
  void OnStarted() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ResetStateBeforeTween();
  Routine PlayNextFrame();
  void Play(Tween tween);

  float betweenTime = 0.05f;
  std::vector<Ref<Object>> listItems;
  Curve curve;
  float actionTime = 0.36f;
  EffectType effectType = EffectType::Scale;

  Vec3 orginalScale{1};
  bool isStarted = false;
  std::vector<Tween> playing;
};

}  // namespace korvane
