// A flip book: shows in turn the sprites that are named by a prefix and a number, on a widget or a world
// sprite. Disabled, it leaves the sprite to other code.
#pragma once

#include <string>
#include <vector>

#include "engine/content/event_list.h"
#include "engine/tween/motion.h"

namespace engine {

class FrameAnimation : public Motion {
 public:
  static void Describe(Schema<FrameAnimation>& s);

  // Plays that set from its first frame. A set without frames is a fault.
  void Play(std::string namePrefix);
  void Restart();
  const std::string& Prefix() const { return prefix; }

  void OnEnabled() override;

  float framesPerSecond = 10;
  bool loop = true;
  // Of one that does not loop, when its last frame has had its time.
  EventList onFinished;

 private:
  void Advance(float seconds) override;
  void Rewind();
  void ShowFrame(int index);

  std::string prefix;
  const std::vector<std::string>* frames = nullptr;
  double elapsed = 0;
  int frame = 0;
};

}  // namespace engine
