// What a desktop shows in place of an advert: a card that says so and counts down. It covers everything,
// outlives a change of scene and holds the game still, as an advert on a phone would.
#pragma once

#include <optional>

#include "core/prelude.h"
#include "services/adverts.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class AdvertCard : public Component {
 public:
  static void Present(services::AdvertKind kind, services::Adverts::Close close);
  static bool IsShowing();

  // Before the countdown's end, which forfeits a video's reward.
  void Skip() { Close(false); }

  void OnLateFrame() override;
  static void Describe(Schema<AdvertCard>& s);

 private:
  void HoldGameStill();
  void Close(bool watchedToEnd);

  float videoSeconds = 5;
  float interstitialSeconds = 3;
  Ref<Label> countdown;
  Ref<Label> note;
  Ref<Image> ring;

  services::Adverts::Close onClose;
  float length = 0;
  float secondsLeft = 0;
  // The last time scale that the game asked for, unless it stood still anyway.
  std::optional<float> heldTimeScale;
};

}  // namespace korvane
