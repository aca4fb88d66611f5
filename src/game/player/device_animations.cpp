#include "game/player/device_animations.h"

#include "core/device_looks.h"
#include "engine/animation/frame_animation.h"
#include "engine/content/schema.h"

namespace korvane {

USES_ASSETS("frames", "wingman{1..9}_e{1..7}_idle", "wing{1..5}_e{1..7}_idle");

void DeviceAnimations::PlayAnimations(Device device, Rank rank) {
  // A device's icon is the first frame of its set.
  const std::string icon = DeviceLooks::IconSprite(device, ToInt(rank));
  GetComponent<FrameAnimation>()->Play(icon.substr(0, icon.rfind('_')));
}
REGISTER_COMPONENT(DeviceAnimations);

}  // namespace korvane
