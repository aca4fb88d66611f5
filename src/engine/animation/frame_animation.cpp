/*
 * Picks a frame from the time played and changes the sprite only when that frame differs. Rewind
 * looks up the frames by prefix and shows the first; a null `frames` means finished or nothing to
 * play, and Advance then does nothing.
 */
#include "engine/animation/frame_animation.h"

#include "engine/base/log.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/tween/appearance.h"

namespace engine {

ASSET_KIND("frames", [](std::string_view prefix) { return !Appearance::Frames(prefix).empty(); });

void FrameAnimation::Describe(Schema<FrameAnimation>& s) {
  s.Base<Motion>().Fields(FIELD(prefix), FIELD(framesPerSecond), FIELD(loop), FIELD(onFinished));
  s.Operations(OP(Play), OP(Restart));
  s.Check([](FrameAnimation& self) {
    if (!Appearance::ShowsSprite(*self.object)) throw std::runtime_error("its object shows no sprite");
    if (!self.prefix.empty() && Appearance::Frames(self.prefix).empty()) {
      throw std::runtime_error("no sprite frames named '" + self.prefix + "'");
    }
  });
}
REGISTER_COMPONENT(FrameAnimation);

void FrameAnimation::Play(std::string namePrefix) {
  prefix = std::move(namePrefix);
  Restart();
}

void FrameAnimation::Restart() {
  SetEnabled(true);
  // Also needed when it was enabled already, as enabling then changes nothing.
  Rewind();
}

void FrameAnimation::OnEnabled() {
  Motion::OnEnabled();
  Rewind();
}

void FrameAnimation::Advance(float seconds) {
  if (!frames) return;
  elapsed += seconds;
  const int count = static_cast<int>(frames->size());
  // At 10 frames a second, 0.25 s gives 2. With four frames, 0.4 s gives 4: the end, or frame 0
  // again in a loop. The tolerance keeps rounding from delaying a frame.
  const int due = TruncateToInt((elapsed + Time::kTolerance) * framesPerSecond);
  if (!loop && due >= count) {
    // Cleared before the event, so that it is raised once and a listener may call Play without
    // having its new frames wiped.
    frames = nullptr;
    onFinished.Raise();
  } else if (due % count != frame) {
    ShowFrame(due % count);
  }
}

void FrameAnimation::Rewind() {
  elapsed = 0;
  frames = nullptr;
  if (prefix.empty()) return;
  const std::vector<std::string>& named = Appearance::Frames(prefix);
  if (named.empty()) return Log::Fault("{}: no sprite frames named '{}'", object->Path(), prefix);
  frames = &named;
  ShowFrame(0);
}

void FrameAnimation::ShowFrame(int index) {
  frame = index;
  Appearance::SetSprite(*object, frames->at(index));
}

}  // namespace engine
