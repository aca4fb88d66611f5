// The "+25" that rises and fades, among sparks, where something has been received.
#pragma once

#include "core/prelude.h"

namespace engine {
class AlphaTween;
class Label;
class ParticleSystem;
class PositionTween;
}  // namespace engine

namespace korvane {

class ShowReceiveItemsFX : public Component {
 public:
  // Hides every one of them.
  static constexpr char kHideMessage[] = "OnDisableShowReceiveItemFX";

  static void Describe(Schema<ShowReceiveItemsFX>& s);

  void PlayFX(int amount);
  void OnStarted() override;

 private:
  Ref<ParticleSystem> particlesFX;
  Ref<AlphaTween> tweenAlphaText;
  Ref<PositionTween> tweenPositionText;
  Ref<Label> amountText;
};

}  // namespace korvane
